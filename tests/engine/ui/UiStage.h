// A canvas of the screen's size, so that a design unit is a pixel, and a finger to work it with.
#pragma once

#include "engine/core/Frame.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Pointer.h"

#include <gtest/gtest.h>

// Places are measured from the middle of the screen.
struct UiStage : testing::Test {
    UiStage() { canvas->AddComponent<Canvas>(); }

    Ref<Node> AddBox(Vec2 size, Ref<Node> parent = {}, Vec2 place = Vec2(0)) const {
        const Ref<Node> box = Node::Create("Box", parent ? parent : canvas);
        box->SetSize(size);
        box->SetAnchoredPosition(place);
        return box;
    }

    // A box that can be hit, with a T on it.
    template <class T>
    Ref<T> Add(Vec2 size, Ref<Node> parent = {}, Vec2 place = Vec2(0)) const {
        const Ref<Node> box = AddBox(size, parent, place);
        box->AddComponent<HitArea>();
        return box->AddComponent<T>();
    }

    static void Drain() {
        do Frame::Step();
        while (!InputFeed::IsDrained());
    }

    static void Feed(void (*action)(Vec2), Vec2 place) {
        action(place + Vec2(540, 960));
        Drain();
    }

    static void Down(Vec2 place) { Feed(InputFeed::PointerDown, place); }
    static void Move(Vec2 place) { Feed(InputFeed::PointerMove, place); }
    static void Up(Vec2 place) { Feed(InputFeed::PointerUp, place); }
    static void Tap(Vec2 place) { Feed(InputFeed::Tap, place); }

    // Presses and moves, a step a frame, without letting go.
    static void Drag(Vec2 from, Vec2 to, int frames = 10) {
        Down(from);
        for (int i = 1; i <= frames; ++i) Move(Math::Lerp(from, to, float(i) / float(frames)));
    }

    Ref<Node> canvas = Node::Create("Canvas");
};

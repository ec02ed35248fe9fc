// The three ways in which a manager has its one instance.
#pragma once

#include "engine/scene/Scenes.h"
#include "game/core/DebugEx.h"

// A component that a template places. Instance() never creates one, and is missing before and after its life.
// An override of OnCreate or OnDestroy calls the base's first.
template <class T>
class ComponentSingleton : public Component {
public:
    static Ref<T> Instance() { return instance; }

protected:
    // A second one destroys itself, and the exception keeps the rest of its creation hook from running.
    void OnCreate() override {
        if (!instance) instance = static_cast<T*>(this);
        if (instance == this) return;
        const std::string message =
            Format("Another instance of {0} is already exist! Destroying self", GetClass().FullName());
        DebugEx::LogError(message);
        DestroyNow(this);
        ThrowGameError(message);
    }

    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline Ref<T> instance;
};

// A component that is there whenever it is asked for: found in the scenes, or made on a node that outlives them.
template <class T>
class Singleton : public Component {
public:
    // Missing only once the application is quitting.
    static Ref<T> Instance() {
        if (applicationIsQuitting) return {};
        if (!_instance) {
            _instance = FindOrCreate();
            static_cast<Singleton&>(*_instance).OnInit();
        }
        return _instance;
    }

protected:
    virtual void OnInit() {}
    void OnAppQuit() override { applicationIsQuitting = true; }

private:
    static Ref<T> FindOrCreate() {
        const std::string_view className = T::StaticClass().FullName();
        const std::vector<Ref<T>> found = Scenes::FindAll<T>();
        if (found.size() > 1) DebugEx::LogErrorFormat("存在多实例:{0}", className);
        if (!found.empty()) return found.front();
        const Ref<Node> holder = Node::Create(Format("(singleton) {0}", className));
        Scenes::KeepAcrossScenes(holder);
        return holder->AddComponent<T>();
    }

    static inline Ref<T> _instance;
    static inline bool applicationIsQuitting = false;
};

// A plain manager, made on first use and kept for the whole run. Being an Object, it can own callbacks.
template <class T>
class SingletonClass : public Object {
public:
    static T* Instance() {
        if (!instance) {
            instance = new T;
            static_cast<SingletonClass*>(instance)->OnInstance();
        }
        return instance;
    }

protected:
    virtual void OnInstance() {}

private:
    static inline T* instance = nullptr;
};

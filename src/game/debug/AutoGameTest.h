// The automatic play tester of development builds.
#pragma once

class AutoGameTest {
public:
    static bool IsInstanced();
};

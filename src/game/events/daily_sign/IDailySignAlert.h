// What both daily sign-in windows offer to whoever opens them: filling themselves from the sign-in record once open.
#pragma once

class IDailySignAlert {
public:
    virtual ~IDailySignAlert() = default;
    virtual void Init() = 0;
};

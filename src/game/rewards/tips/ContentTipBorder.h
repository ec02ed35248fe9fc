// A decoration inside a content tip that animates while the tip shows, such as an animated avatar frame.
#pragma once

class IContentTipBorderShow {
public:
    virtual ~IContentTipBorderShow() = default;
    virtual void InitAnim() = 0;
    virtual void PlayAnim() = 0;
    virtual void StopAnim() = 0;
};

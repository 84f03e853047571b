#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

// Holds a scene's rewarded-video panels: the confirmation (the level map has its own), no video and
// no internet. The holder of the current scene publishes itself on its first frame.
class StaticRef : public eng::Component {
public:
    static inline eng::Handle<StaticRef> instnace;

    eng::Handle<eng::GameObject> NoVideo;
    eng::Handle<eng::GameObject> NoInternet;
    eng::Handle<eng::GameObject> VideoConformiation;
    eng::Handle<eng::GameObject> VideoConformiationScene; // the confirmation used on the level map

    // Opens VideoConformiationScene on the level map ("Selection"), VideoConformiation elsewhere.
    void ShowConformationVideo();
    // The confirmation's accept action.
    void WatchVideoSure();
    void ShowNoInternet();
    void ShowNoVideo();
    // Closes NoVideo, NoInternet and VideoConformiation; VideoConformiationScene is left as it is.
    void ClosedGameObj();

protected:
    void onStart() override;
};

} // namespace game

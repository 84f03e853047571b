#pragma once

#include "engine/core/component.h"

#include <string>

namespace game {

// What the two lock overlays share. An overlay is a child of the button it locks; the unlock is stored
// as 1 under the parent's name, so overlays whose parents share a name share the unlock. On its first
// frame an overlay either finds its key stored and unlocks at once, or locks its parent: a UI button
// becomes non-interactable, else a sprite-toolkit button is disabled.
class RewardedVideoLock : public eng::Component {
public:
    std::string prefName; // the settings key: the parent object's name, read on the first frame

    // The unlock, run by the named message "VideoWatches": stores the key, closes the panels, releases
    // the parent and destroys the overlay.
    void VideoWatches();

protected:
    void onStart() override;
    // The variant's panels: close them after an unlock.
    virtual void closePanels() = 0;
    // Whether the platform reports any network reachability.
    bool reachable() const;
    // Makes this overlay's object the receiver of the reward.
    void registerForReward();
};

} // namespace game

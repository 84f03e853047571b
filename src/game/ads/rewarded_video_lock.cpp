/*
 * Keeps a parent button locked until a stored flag or a watched video opens it. onStart takes the
 * key from the parent's name, then either locks the parent or goes straight to VideoWatches. A tap
 * calls registerForReward, and the reward later runs VideoWatches on the registered overlay.
 */
#include "game/ads/rewarded_video_lock.h"

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/input/touch_button.h"
#include "engine/ui/button.h"
#include "game/ads/inilization_rewarded_video.h"
#include "game/app/stored_flag.h"
#include "platform/network.h"

namespace game {

namespace {

eng::GameObject& parentOf(const eng::Component& overlay)
{
    eng::GameObject* parent = overlay.gameObject().parent();
    if (parent == nullptr) {
        throw eng::Failure("The lock overlay " + overlay.gameObject().name() + " has no parent to lock");
    }
    return *parent;
}

} // namespace

void RewardedVideoLock::onStart()
{
    eng::GameObject& parent = parentOf(*this);
    prefName = parent.name();
    if (readStoredFlag(engine(), prefName, "the lock stays closed") == 1) {
        VideoWatches();
        return;
    }
    if (auto* button = parent.get<eng::Button>()) {
        button->interactable = false;
    } else if (auto* toolkit = parent.get<eng::TouchButton>()) {
        toolkit->setEnabled(false);
    }
    engine().log().debug("Make Parent button Disable Or draging etc..");
}

bool RewardedVideoLock::reachable() const
{
    return platform::Network::of(engine()).reachability() != platform::Reachability::NotReachable;
}

void RewardedVideoLock::registerForReward()
{
    // There is one shared slot, so the overlay that asked last receives the reward.
    InilizationRewardedVideo::callBackObject = &gameObject();
}

void RewardedVideoLock::VideoWatches()
{
    // Set before the panels and the parent are touched, so a throw from parentOf cannot keep the
    // unlock from being recorded.
    engine().settings().setInt(prefName, 1);
    closePanels();
    eng::GameObject& parent = parentOf(*this);
    if (auto* button = parent.get<eng::Button>()) {
        gameObject().setActive(false);
        button->interactable = true;
    } else if (auto* toolkit = parent.get<eng::TouchButton>()) {
        gameObject().setActive(false);
        toolkit->setEnabled(true);
    }
    engine().log().debug("Make Parent button Enable Or draging etc..");
    // Outside the branches, so the overlay goes even when its parent carries neither kind of
    // button.
    engine().destroy(gameObject());
}

} // namespace game

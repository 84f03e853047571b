#pragma once

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "game/promo/promo_handler.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class ContentSizeFitter;
class Image;
class Text;
} // namespace eng

namespace game {

// One row's content.
struct ItemContainer {
    eng::SpriteRef sprite;
    std::string appName;
    std::function<void()> btnAction;
};

// The parts of one row (on the row template).
class ItemView : public eng::Component {
public:
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Text> appName;
    eng::Handle<eng::Button> btn;
};

// The list of the more-apps page: rows made from a template inside the content container.
class MoreAppsScrollController : public eng::Component {
public:
    eng::Template _itemTemplate;
    eng::Handle<eng::ContentSizeFitter> _fitter;
    int _itemCount = 0;

    int ItemCount() const { return _itemCount; }
    void AddItem(const ItemContainer& item);
    // Rows go at the end of the frame (deferred destroy); the count drops at once.
    void ClearList();
};

// A fixed list of apps set in the scene, shown until the descriptor brings rows of its own.
struct ItemElement {
    eng::SpriteRef AppIcon;
    std::string AppName;
    std::string AppId;
};
class ItemLoader : public eng::Component {
public:
    std::vector<ItemElement> AndroidApps;
    std::vector<ItemElement> IosApps;
};

// Fills the more-apps page: rows from the fixed list first, then from the promo descriptor (kept,
// cached and updated like the panels', without a settings gate or a reachability test). Hides the
// page's button at start and shows it once the list has a row. It starts on its first frame and
// refreshes once at start and once after each newer descriptor.
class MoreAppsHandler : public PromoHandler {
public:
    static inline bool _updatesChecked = false;

    eng::Handle<eng::Button> _moreAppsBtn;
    // The store's web host for the app pages the rows open.
    std::string storeHost = "127.0.0.1";

    const PromoProfile& profile() const override { return moreAppsProfile; }

    void loadStaticItems();
    eng::Sequence updateUI(bool forceReplace) override;
    // Opens https://<storeHost>/store/apps/details?id=<id, percent-encoded>.
    std::function<void()> getBtnAction(const std::string& id);

protected:
    bool& updatesChecked() override { return _updatesChecked; }
    void onStart() override;

private:
    MoreAppsScrollController& list();
    // The cached icon of app `index` as a sprite; null when there is none or it does not decode.
    eng::SpriteRef cachedIcon(int index) const;
    void showButtonIfFilled();
};

} // namespace game

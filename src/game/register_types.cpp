/*
 * Fills the global type registry: the area functions run first, then the types that belong to no
 * area are added here. An entry ties a string name to a class, and op and field tie further
 * strings to its members. The compiler does not compare those strings with the C++ names, so
 * renaming a member leaves its string as it was, and a mistyped string still builds. ToolTab is
 * the one type here that sets an explicit order.
 */
#include "game/register_types.h"

#include "engine/core/types.h"
#include "engine/ui/outline.h"
#include "game/ads/register_ad_types.h"
#include "game/app/close.h"
#include "game/app/game_manager.h"
#include "game/app/level_selection.h"
#include "game/app/main_menu.h"
#include "game/app/panel_back_key.h"
#include "game/app/splash.h"
#include "game/character/botique.h"
#include "game/character/character_controller.h"
#include "game/character/place_character.h"
#include "game/character/tool_tab.h"

namespace game {

void registerTypes()
{
    // Must be a reference: the entries have to land in the one registry that the area functions,
    // such as registerPromoTypes, also fill.
    auto& types = eng::TypeRegistry::global();
    // Declared in the ads header, while the seven area functions after it are declared in
    // register_types.h. A component of one of these areas belongs in that area's function and not
    // in the list below.
    registerAdTypes();
    registerSpaTypes();
    registerRestaurantTypes();
    registerGymAndTheatreTypes();
    registerPhotoTypes();
    registerMoverTypes();
    registerPromoTypes();
    registerUnlockTypes();

    // HairChosen and Hairchosen are two separate members that differ in the case of one letter.
    // Both are registered, so a lookup has to use the exact spelling.
    types.add<GameManager>("GameManager")
        .op("LoadScene", &GameManager::LoadScene)
        .op("loadLevel", &GameManager::loadLevel)
        .op("SceneLoadBind", &GameManager::SceneLoadBind)
        .op("PlayHurray", &GameManager::PlayHurray)
        .op("SetHairs", &GameManager::SetHairs)
        .op("OnSceneLoaded", &GameManager::OnSceneLoaded)
        .field("Level", &GameManager::Level)
        .field("LevelSequence", &GameManager::LevelSequence)
        .field("GameAudio", &GameManager::GameAudio)
        .field("HairChosen", &GameManager::HairChosen)
        .field("Hairchosen", &GameManager::Hairchosen);
    // This type and the next two have a name but no operations or fields, so none of their methods
    // is registered under a name.
    types.add<Splash>("Splash");
    types.add<PanelBackKey>("PanelBackKey");
    types.add<close>("close");
    // "MainMenu" is an operation here and also the name of a type registered below; the first is
    // attached to LevelSelection's entry, the second is an entry of its own.
    types.add<LevelSelection>("LevelSelection")
        .op("levelValidate", &LevelSelection::levelValidate)
        .op("Play", &LevelSelection::Play)
        .op("MainMenu", &LevelSelection::MainMenu)
        .op("CheckSequence", &LevelSelection::CheckSequence);
    // GameManager has a LoadScene too. Operations are attached to their type's entry, so the two
    // names stand for different methods.
    types.add<MainMenu>("MainMenu")
        .op("LoadScene", &MainMenu::LoadScene)
        .op("AudioChange", &MainMenu::AudioChange)
        .op("ChangePolicy", &MainMenu::ChangePolicy)
        .op("Dance", &MainMenu::Dance);
    // The operations take their names from the methods letter for letter, and ispanel is the one
    // field exposed.
    types.add<MainMenuButtons>("MainMenuButtons")
        .op("ClosePanel", &MainMenuButtons::ClosePanel)
        .op("ExitApplication", &MainMenuButtons::ExitApplication)
        .op("OpenGDPR", &MainMenuButtons::OpenGDPR)
        .op("CloseGDPRPanel", &MainMenuButtons::CloseGDPRPanel)
        .op("RateUsLink", &MainMenuButtons::RateUsLink)
        .op("MoreGames", &MainMenuButtons::MoreGames)
        .op("PrivacyPolicyLink", &MainMenuButtons::PrivacyPolicyLink)
        .field("ispanel", &MainMenuButtons::ispanel);
    types.add<PrivacyPolicy_Varnis>("PrivacyPolicy_Varnis");
    // The cast fixes the signature to the one taking a std::string by value, which selects that
    // function if PlayAudio is overloaded; a bare member pointer would then be ambiguous.
    types.add<PlaySound>("PlaySound")
        .op("PlayAudio", static_cast<void (PlaySound::*)(std::string)>(&PlaySound::PlayAudio));
    types.add<LeaveCover>("LeaveCover");
    // Both loading types register an operation called "Deactive", each bound to its own class's
    // method. The spelling is part of the registered name.
    types.add<Loading_Deactivate>("Loading_Deactivate").op("Deactive", &Loading_Deactivate::Deactive);
    types.add<Loading_Deactivate_Main>("Loading_Deactivate_Main")
        .op("Deactive", &Loading_Deactivate_Main::Deactive);

    types.add<CharacterController>("CharacterController")
        .op("OnAnimationComplete", &CharacterController::OnAnimationComplete)
        .op("OnChangeAnimation", &CharacterController::OnChangeAnimation)
        .op("FireParticle", &CharacterController::FireParticle)
        .op("burstParticles", &CharacterController::burstParticles);
    // Exposes a field and no operation, so ChangeSet can be reached by name while the type's
    // methods cannot.
    types.add<AnimationSetController>("AnimationSetController")
        .field("ChangeSet", &AnimationSetController::ChangeSet);
    // The tool panel starts before the scene components that read what it set up.
    types.add<ToolTab>("ToolTab")
        .order(-100)
        .op("popUi", &ToolTab::popUi)
        .op("DataSet1", &ToolTab::DataSet1)
        .op("DataSet2", &ToolTab::DataSet2)
        .op("DataSet3", &ToolTab::DataSet3)
        .op("DataSet4", &ToolTab::DataSet4)
        .op("DataSet5", &ToolTab::DataSet5)
        .op("DataSet6", &ToolTab::DataSet6)
        .op("ChangeSpriteMeshSet", &ToolTab::ChangeSpriteMeshSet)
        .op("ChangeLegs", &ToolTab::ChangeLegs)
        .op("OnChangeDress", &ToolTab::OnChangeDress)
        .op("PlayHurrayparticle", &ToolTab::PlayHurrayparticle)
        .op("SubEnable", &ToolTab::SubEnable)
        .op("EnableParent", &ToolTab::EnableParent)
        .op("HitEffect", &ToolTab::HitEffect)
        .op("ChangeHair", &ToolTab::ChangeHair)
        .op("CheckIfHairsExits", &ToolTab::CheckIfHairsExits)
        .field("AnimationString", &ToolTab::AnimationString)
        .field("localValue", &ToolTab::localValue);
    types.add<PlaceCharacter>("PlaceCharacter");
    // HitEffect is registered for ToolTab as well; this entry binds the name to Botique's own
    // method.
    types.add<Botique>("Botique")
        .op("setAnimationTrigger", &Botique::setAnimationTrigger)
        .op("ReturnBack", &Botique::ReturnBack)
        .op("HitEffect", &Botique::HitEffect)
        .op("WatchVideoSure", &Botique::WatchVideoSure)
        .op("ShowNotAvailable", &Botique::ShowNotAvailable)
        .field("SetTrigger", &Botique::SetTrigger);
}

} // namespace game

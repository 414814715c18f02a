#pragma once
// What the ad code needs from the floors above it, which services may not include: the game
// manager (where the banner goes, the banner background's height, the start of the game), the
// video loading popup, and whether a guided tutorial is on screen. The services own these interfaces; the manager and the
// tutorial implement them and register while they live. The registrations belong to the current
// engine, so none outlives the engine it was made on.

class IAdGameManager {
public:
    virtual ~IAdGameManager() = default;
    virtual bool AdBannerBottom() const = 0;              // GameManagerData::isBannerBottom
    virtual void AdBannerHeight(float bannerHeight) = 0;  // GameManagerData::RefreshHeightBannerBG
    virtual bool AdGameStarted() const = 0;               // GameManagerData::isGameStarted
    virtual void AdStartGame() = 0;                       // GameManagerData::StartGame
};

class IAdTutorial {
public:
    virtual ~IAdTutorial() = default;
    virtual bool AdTutorialOnScreen() const = 0;
};

class IAdVideoLoading {
public:
    virtual ~IAdVideoLoading() = default;
    virtual void DisplayVideoLoading(bool isShow) = 0;  // PopupVideoLoading::DisplayVideoLoading
};

struct AdGameLinks {
    // One of each at a time; registering replaces, removing forgets only the one registered.
    static void SetGameManager(IAdGameManager* manager);
    static void RemoveGameManager(IAdGameManager* manager);
    static IAdGameManager* GameManager();

    static void SetVideoLoading(IAdVideoLoading* popup);
    static void RemoveVideoLoading(IAdVideoLoading* popup);
    static IAdVideoLoading* VideoLoading();

    static void SetTutorial(IAdTutorial* tutorial);
    static void RemoveTutorial(IAdTutorial* tutorial);
    // No tutorial registered reads as none on screen.
    static bool TutorialOnScreen();
};

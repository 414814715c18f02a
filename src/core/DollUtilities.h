#pragma once
// Small shared operations: the day string behind every daily reset, the compact number format,
// weighted and shuffled draws, which categories may not be empty, gallery access and the feedback
// mail. Draws use the game's one random source (Random, seeded by --seed).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/PrefProperty.h"
#include "engine/Random.h"
#include "engine/Time.h"

class Camera;
class GameObject;
class RectTransform;
class Texture2D;
using Texture2DPtr = std::shared_ptr<Texture2D>;

// What the capture tells the screens above the core while they live: the popup bridge shows the
// flash with the picture and hides its notices, the decoration scene hides its saved notice. The
// core owns the interface; the screens register on the current engine (ScreenshotScreens).
class IScreenshotScreens {
public:
    virtual ~IScreenshotScreens() = default;
    virtual void HideSavedNoti() {}
    virtual void HideScreenshotNoti() {}
    // The picture just taken, and whether the gallery kept it.
    virtual void OnScreenshotFz(const Texture2DPtr& picture, bool saved) {}
};

struct ScreenshotScreens {
    static void Add(IScreenshotScreens* screen);
    static void Remove(IScreenshotScreens* screen);
    static void ForEach(const std::function<void(IScreenshotScreens&)>& fn);
};

class DollUtilities {
public:
    // Local year, month and day in decimal, no padding, no separators (5 March 2025 -> "202535").
    // Stored as it always was; on its own it cannot tell 15 January from 5 November, so compare
    // stored days through IsStoredDayToday, never with ==.
    static std::string GetTodayString();
    static std::string GetDayString(const DateTime& moment);
    // yyyy-MM-dd, kept beside every stored day string (5 March 2025 -> "2025-03-05").
    static std::string GetDateString(const DateTime& moment);

    // Whether a stored day is the day of `now`: the one rule for every daily check (daily reset,
    // online reward, sign-in, deals). `storedDay` is the day string as stored; `storedDate` the
    // date kept beside it, or none for a store written before dates were kept, where the day
    // string alone decides as it always did. With both, both must match.
    static bool IsStoredDayToday(const std::string& storedDay, const std::optional<std::string>& storedDate,
                                 const DateTime& now);
    // The same rule on what the current store holds under a day key and its date key.
    static bool IsStoredDayToday(const char* dayKey, const char* dateKey, const DateTime& now);
    // Stores `now` under both keys: the day string and its date.
    static void StoreDay(const char* dayKey, const char* dateKey, const DateTime& now);

    // 999 -> "999", 1234 -> "1.2K", 99999 -> "100K", 1500000 -> "1.5KK"; negatives keep group
    // separators ("-5,000").
    static std::string FormatNumber(int num);

    // Index drawn by weight (weights need not sum to 1); the last index when no weight catches the
    // draw (all zero); -1 for an empty list.
    static int ChooseRandom(const std::vector<float>& probs);

    // Fisher-Yates, in place; a list of one draws nothing.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            const size_t k = static_cast<size_t>(Random::Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // Skin, front hair, eye, eyebrow and lip always show an item.
    static bool isNotAllowNone(int decoreId);

    // "decore_" + local time as yyyyMMddHHmmss.
    static std::string GetFileName();
    static std::string GetFileName(const DateTime& moment);

    // Asks the gallery for photo-library access; tells the caller, then stores photoAccepted (so
    // inside the callback the stored value is still the previous answer).
    static void RequestAccess(std::function<void(bool)> onCompleted);
    // The question asked again after a refusal (the permission popup's settings button); the
    // answer is stored the same way.
    static void RequestAccessAgain(std::function<void(bool)> onCompleted);

    // Opens the feedback mail (no recipient; subject with the app name and version).
    static void OpenFeedback();
    static std::string FeedbackAddress();
    // Form encoding in UTF-8, then every "+" as "%20".
    static std::string MyEscapeURL(const std::string& url);

    // How addresses leave the game (the device's URL opener); empty: nothing opens.
    static inline std::function<bool(const std::string&)> urlOpener;

    // ---- positions and the capture of the photo view ----
    // Screen to world keeping x and y, z = 90; world to screen keeping x and y, z = 0.
    static glm::vec3 GetWorldPosition(const Camera& camera, glm::vec3 inputPosition);
    static glm::vec3 GetScreenPosition(const Camera& camera, glm::vec3 inputPosition);
    // The picture size for a safe area `safeAreaHeight` pixels high: 2:3, truncated.
    static std::pair<int, int> CaptureSize(float safeAreaHeight);
    // Places _mRect at _parent's position, centred, 800 x 400 larger than _parent, as its child.
    static void SetAndStretchToParentSize(RectTransform* _mRect, RectTransform* _parent);
    // The photo view at scale 1 into a picture of CaptureSize: the camera's view height around the
    // view's centre, so a photo area placed off the middle of the screen is still taken whole.
    static void CameraCapture(const Camera* cam, GameObject* decoreView, const std::function<void(Texture2DPtr)>& onCompleted);
    // The same at `multiplier` times the size (the "高清" pictures).
    static void CameraCapture(const Camera* cam, GameObject* decoreView, int multiplier,
                              const std::function<void(Texture2DPtr)>& onCompleted);
    // Captures (at twice the size when saveHighResolution is on), then has the gallery encode and
    // write it under GetFileName() off the main thread. When the gallery answers: the flash popup
    // and then the caller hear whether it kept the picture; a failed save never reads as saved.
    // Both hold the picture for as long as they show it.
    static void SaveScreenshot(const Camera* cam, GameObject* decoreView,
                               std::function<void(Texture2DPtr picture, bool saved)> onCompleted);
    // The share task's end: the picture written as "sharedimg.png" in the game's cache folder and
    // handed to the share sheet (off the main thread); `done` hears back whatever the result.
    static void SharePicture(const Texture2DPtr& picture, const std::string& subject, const std::string& text,
                             std::function<void(bool shared)> done);
    static constexpr const char* SHARED_FILE_NAME = "sharedimg.png";

    // Saved pictures at twice the capture's size, for printing ("高清" in the save options).
    static const BoolPref saveHighResolution;
};

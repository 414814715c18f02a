#pragma once
// Small shared operations: the day string behind every daily reset, the compact number format,
// weighted and shuffled draws, which categories may not be empty, gallery access and the feedback
// mail. Draws use the game's one random source (Random, seeded by --seed).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"

class DollUtilities {
public:
    // Local year, month and day in decimal, no padding, no separators (5 March 2025 -> "202535").
    static std::string GetTodayString();
    static std::string GetDayString(const DateTime& moment);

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

    // Asks the gallery for photo-library access; stores photoAccepted and then tells the caller.
    static void RequestAccess(std::function<void(bool)> onCompleted);

    // Opens the feedback mail (no recipient; subject with the app name and version).
    static void OpenFeedback();
    static std::string FeedbackAddress();
    // Form encoding in UTF-8, then every "+" as "%20".
    static std::string MyEscapeURL(const std::string& url);

    // How addresses leave the game (the device's URL opener); empty: nothing opens.
    static inline std::function<bool(const std::string&)> urlOpener;
};

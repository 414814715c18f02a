/*
 * Collects static helpers with little in common: day stamps kept in the preferences, short number
 * texts, a weighted draw, gallery permission and the feedback mail. The day helpers work as a
 * pair, StoreDay writing two forms of a date and IsStoredDayToday comparing both. Where a platform
 * service is absent, the helpers fall back to a plain "no" rather than fail.
 */
#include "core/DollUtilities.h"

#include <cstdlib>

#include "core/UserData.h"
#include "engine/Log.h"
#include "platform/gallery.h"
#include "platform/preferences.h"

// Without zero padding two days can share a text: 1 December and 21 January 2024 both give
// "2024121". The dated form settles such cases.
std::string DollUtilities::GetDayString(const DateTime& moment) {
    return std::to_string(moment.Year) + std::to_string(moment.Month) + std::to_string(moment.Day);
}

std::string DollUtilities::GetTodayString() { return GetDayString(DateTime::Now()); }

std::string DollUtilities::GetDateString(const DateTime& moment) { return moment.ToString("yyyy-MM-dd"); }

bool DollUtilities::IsStoredDayToday(const std::string& storedDay, const std::optional<std::string>& storedDate,
                                     const DateTime& now) {
    if (storedDay != GetDayString(now)) return false;
    // A missing date counts as a match, so data holding only the day string still works.
    return !storedDate || *storedDate == GetDateString(now);
}

bool DollUtilities::IsStoredDayToday(const char* dayKey, const char* dateKey, const DateTime& now) {
    platform::PreferenceStore* store = platform::CurrentPreferences();
    if (!store) return false;
    std::optional<std::string> date;
    // HasKey keeps "never stored" apart from a stored text, which an empty default would blur.
    if (store->HasKey(dateKey)) date = store->GetString(dateKey, "");
    return IsStoredDayToday(store->GetString(dayKey, ""), date, now);
}

void DollUtilities::StoreDay(const char* dayKey, const char* dateKey, const DateTime& now) {
    platform::PreferenceStore* store = platform::CurrentPreferences();
    if (!store) return;
    store->SetString(dayKey, GetDayString(now));
    store->SetString(dateKey, GetDateString(now));
}

namespace {
// Puts a comma wherever a multiple of three digits is left: 12345 becomes "12,345". The wide type
// lets even the lowest int be negated without overflow.
std::string Grouped(long long v) {
    const bool negative = v < 0;
    std::string digits = std::to_string(negative ? -v : v);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return negative ? "-" + out : out;
}
}  // namespace

std::string DollUtilities::FormatNumber(int num) {
    // Whole thousands are cut, not rounded: 250999 gives "250K".
    if (num > 99999) return FormatNumber(num / 1000) + "K";
    // Negative numbers of any size end here too, so -12345 becomes "-12,345".
    if (num < 1000) return Grouped(num);
    // 1000..99999: thousands with at most one decimal, rounded half up on the decimal value
    // (1250 -> 1.3K), in whole numbers so that no binary fraction tips the rounding.
    const int tenths = (num * 10 + 500) / 1000;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + "K";
}

// The weights need not add up to 1. With {1, 3} and a draw of 0.5, x starts at 2, passes the first
// weight, drops to 1 and falls within the second, giving index 1.
int DollUtilities::ChooseRandom(const std::vector<float>& probs) {
    if (probs.empty()) return -1;
    double total = 0;
    for (float p : probs) total += p;
    double x = total * static_cast<double>(Random::value());
    for (size_t i = 0; i < probs.size(); ++i) {
        if (x < probs[i]) return static_cast<int>(i);
        x -= probs[i];
    }
    // Reached when rounding or a draw at the very top leaves x beyond the last weight, and also
    // when all weights are zero.
    return static_cast<int>(probs.size()) - 1;
}

bool DollUtilities::isNotAllowNone(int decoreId) {
    // By DollItemType these are skin, fronthair, eye, eyebrow and lip; backhair, number 2, is left
    // out.
    return decoreId == 0 || decoreId == 1 || decoreId == 3 || decoreId == 4 || decoreId == 5;
}

// Exact to the second, so two names made within the same second are equal.
std::string DollUtilities::GetFileName(const DateTime& moment) { return "decore_" + moment.ToString("yyyyMMddHHmmss"); }

std::string DollUtilities::GetFileName() { return GetFileName(DateTime::Now()); }

void DollUtilities::RequestAccess(std::function<void(bool)> onCompleted) {
    platform::Gallery* gallery = platform::CurrentGallery();
    if (!gallery) {
        if (onCompleted) onCompleted(false);
        UserData::photoAccepted = false;
        return;
    }
    gallery->RequestPermission([onCompleted = std::move(onCompleted)](bool granted) {
        // The callback runs before photoAccepted is updated, so it has to use its argument and not
        // the flag.
        if (onCompleted) onCompleted(granted);
        UserData::photoAccepted = granted;
    });
}

void DollUtilities::RequestAccessAgain(std::function<void(bool)> onCompleted) {
    platform::Gallery* gallery = platform::CurrentGallery();
    if (!gallery) {
        if (onCompleted) onCompleted(false);
        UserData::photoAccepted = false;
        return;
    }
    // The callback is moved into the lambda because the answer can arrive after this method has
    // returned.
    gallery->AskPermissionAgain([onCompleted = std::move(onCompleted)](bool granted) {
        if (onCompleted) onCompleted(granted);
        UserData::photoAccepted = granted;
    });
}

std::string DollUtilities::MyEscapeURL(const std::string& url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size() * 3);
    // Read as unsigned so that bytes above 127 give a valid index into kHex; a UTF-8 character is
    // escaped byte by byte, é becoming "%C3%A9".
    for (unsigned char c : url) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '*';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.append("%20");  // form encoding gives "+", which the mail address wants as %20
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

std::string DollUtilities::FeedbackAddress() {
    // Only the subject and body texts are escaped; escaping the whole address would destroy its
    // own "?", "&" and "=".
    return "mailto:?subject=" + MyEscapeURL(std::string(DA_APP_NAME) + " - Feedback for version: " + DA_APP_VERSION) +
           "&body=" + MyEscapeURL("Feedback message");
}

void DollUtilities::OpenFeedback() {
    const std::string address = FeedbackAddress();
    // An unset opener and one that reports failure end the same way, with a log entry only.
    if (!urlOpener || !urlOpener(address)) Log::Debug("the feedback mail could not be opened");
}

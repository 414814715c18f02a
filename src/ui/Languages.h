#pragma once
// The languages the language list offers, in list order. Entry 0 is the game's own language and
// stands for "nothing chosen yet" (stored as -1); entry i is stored as i - 1. `name` is the entry's
// object name and what analytics logs; `label` is what the list shows; `flag` its picture. A label in
// a script the game's font lacks is shown as a picture of it (`labelPicture`).
#include <array>

struct LanguageEntry {
    const char* name;
    const char* label;
    const char* flag;
    const char* labelPicture = nullptr;
};

inline constexpr std::array<LanguageEntry, 13> kLanguages{{
    {"ChineseSimplified", "简体中文", "icon_flag_zh_hans"},
    {"ChineseTraditional", "繁體中文", "icon_flag_zh_hant"},
    {"English", "English", "icon_flag_en"},
    {"Japanese", "日本語", "icon_flag_ja"},
    {"Korean", "한국어", "icon_flag_ko"},
    {"Spanish", "Español", "icon_flag_es"},
    {"French", "Français", "icon_flag_fr"},
    {"German", "Deutsch", "icon_flag_de"},
    {"Portuguese", "Português", "icon_flag_pt"},
    {"Russian", "Русский", "icon_flag_ru"},
    {"Thai", "ไทย", "icon_flag_th", "ui_label_thai"},
    {"Vietnamese", "Tiếng Việt", "icon_flag_vi"},
    {"Indonesian", "Bahasa Indonesia", "icon_flag_id"},
}};

// The list entry of a stored choice: stored + 1, or entry 0 for a value that names no entry (nothing
// chosen yet, or a store written by a build that offered more languages).
constexpr int LanguageEntryOfStored(int stored) {
    const long long entry = static_cast<long long>(stored) + 1;
    return entry >= 0 && entry < static_cast<long long>(kLanguages.size()) ? static_cast<int>(entry) : 0;
}

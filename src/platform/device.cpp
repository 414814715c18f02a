// What every device shares: the injected event queue, the safe area and the letterbox maths.
#include "device.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

InputEvent InputEvent::Pointer(InputType t, float x, float y, int pointer) {
    InputEvent e;
    e.type = t;
    e.x = x;
    e.y = y;
    e.pointer = pointer;
    return e;
}

InputEvent InputEvent::Key(InputType t, const std::string& name) {
    InputEvent e;
    e.type = t;
    e.key = name;
    return e;
}

InputEvent InputEvent::Text(const std::string& utf8) {
    InputEvent e;
    e.type = InputType::TextInput;
    e.text = utf8;
    return e;
}

InputEvent InputEvent::Editing(const std::string& utf8, int cursor, int selection) {
    InputEvent e;
    e.type = InputType::TextEditing;
    e.text = utf8;
    e.cursor = cursor;
    e.selection = selection;
    return e;
}

InputEvent InputEvent::Simple(InputType t) {
    InputEvent e;
    e.type = t;
    return e;
}

// At 1920x1080 and 9:16, 30720 > 9720 picks the first branch: height 1080, width 607.5 rounded to
// 608, x = 656. At 1080x2400 the second gives 1080x1920 with y = 240. Any size or aspect that is
// not positive yields an empty box.
Letterbox ComputeLetterbox(int outW, int outH, int aspectW, int aspectH) {
    if (outW <= 0 || outH <= 0 || aspectW <= 0 || aspectH <= 0) return {};
    Letterbox box;
    // 64-bit: a drawable of 16k pixels times the aspect still fits.
    if (int64_t(outW) * aspectH > int64_t(outH) * aspectW) {
        // Wider than the picture: bars left and right.
        box.h = outH;
        box.w = std::max(1, int(std::lround(double(outH) * aspectW / aspectH)));
    } else {
        box.w = outW;
        box.h = std::max(1, int(std::lround(double(outW) * aspectH / aspectW)));
    }
    box.w = std::min(box.w, outW);
    box.h = std::min(box.h, outH);
    // An odd leftover pixel goes to the right or bottom bar.
    box.x = (outW - box.w) / 2;
    box.y = (outH - box.h) / 2;
    return box;
}

// With x = 656, y = 0 and height 1080, the point (656.5, 0.5) becomes (0.5, 1079.5).
void MapToScreen(const Letterbox& box, float xTop, float yTop, float* x, float* y) {
    *x = xTop - float(box.x);
    *y = float(box.h) - (yTop - float(box.y));
}

void Device::PollEvents(std::vector<InputEvent>& out) {
    out.clear();
    while (!injected_.empty()) {
        out.push_back(std::move(injected_.front()));
        injected_.pop_front();
    }
    PollSystemEvents(out);
}

void Device::Inject(const InputEvent& e) { injected_.push_back(e); }

// Insets are clamped here, not when set, because the screen height can change later. The top is
// served first: at height 960, insets 700 and 500 leave a bottom of 260 and an area of zero
// height.
RectI Device::SafeArea() const {
    int h = letterbox_.h;
    int top = std::clamp(safeTop_, 0, h);
    int bottom = std::clamp(safeBottom_, 0, h - top);
    return RectI{0, bottom, letterbox_.w, h - top - bottom};
}

void Device::SetSafeAreaInsets(int top, int bottom) {
    safeTop_ = std::max(0, top);
    safeBottom_ = std::max(0, bottom);
}

// Bytes are read as unsigned so that UTF-8 bytes above 0x7F do not turn negative and count as
// control characters.
bool IsOpenableURL(const std::string& url) {
    // Control characters never belong in an address we hand to the desktop.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    // Schemes ignore case, so "HTTPS" matches too.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "mailto") return true;
    if (scheme == "http" || scheme == "https") return url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
    return false;
}

}  // namespace platform

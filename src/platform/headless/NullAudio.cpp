/*
 * Records requested clips without playing them: effects only while enabled, music even while
 * disabled, with an empty music name clearing the current piece.
 */
#include "NullAudio.h"

#include <memory>

namespace platform {

bool NullAudio::PlayEffect(const std::string& clip, float volume) {
    if (!effectsOn_ || clip.empty()) return false;
    effects_.push_back(clip);
    return true;
}

void NullAudio::PlayMusic(const std::string& clip, bool loop) {
    music_ = clip;
    if (!clip.empty()) started_.push_back(clip);
}

std::unique_ptr<Audio> MakeNullAudio() { return std::make_unique<NullAudio>(); }

}  // namespace platform

// Sound on SDL's own audio device: our mixer fills the device's buffers from SDL's audio thread.
#include <SDL.h>

#include <fcntl.h>
#include <cstdio>
#include <unistd.h>

#include <sys/stat.h>

#include "../audio.h"
#include "../headless/PlatformLog.h"
#include "../headless/SpriteManifest.h"
#include "../paths.h"
#include "MixerAudio.h"

namespace platform {
namespace {

// ALSA writes a page of its own complaints to standard error when a machine has no sound card;
// while the device opens they go nowhere, and our one line says what happened.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// The built sounds: SoundDir()/<name>.wav.
SoundClipPtr LoadBuiltClip(const std::string& name, bool music, std::string* why) {
    const std::string path = SoundDir() + "/" + name + ".wav";
    struct stat st {};
    if (!SpriteManifest::IsPlainName(name) || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool ogg = SpriteManifest::IsPlainName(name) && ::stat((SoundDir() + "/" + name + ".ogg").c_str(), &st) == 0;
        *why = ogg ? "sound \"" + name + "\" is Ogg, which the game does not play: give it as " + name + ".wav"
                   : "missing sound \"" + name + "\" in " + SoundDir();
        return nullptr;
    }
    std::string error;
    SoundClipPtr clip = LoadSoundClip(path, music, &error);
    if (!clip) *why = "sound \"" + name + "\" could not be read: " + error;
    return clip;
}

class SdlAudio final : public MixerAudio {
public:
    SdlAudio() : MixerAudio(LoadBuiltClip, false) {
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, DA_APP_NAME);
        std::string failure;
        {
            QuietStderr quiet;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                failure = SDL_GetError();
            } else {
                subsystem_ = true;
                SDL_AudioSpec want{};
                want.freq = Mixer::kRate;
                want.format = AUDIO_S16SYS;
                want.channels = Mixer::kChannels;
                want.samples = 1024;
                want.callback = &SdlAudio::Fill;
                want.userdata = &mixer();
                // No changes allowed: where the device differs, SDL converts our buffers for it.
                device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
                if (device_ == 0) failure = SDL_GetError();
            }
        }
        if (!failure.empty()) {
            PlatformNotice("no audio device (" + failure + "); running silent");
            return;
        }
        SetLive(true);
        SDL_PauseAudioDevice(device_, 0);
    }

    ~SdlAudio() override {
        // The audio thread stops before the mixer it reads goes away.
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    static void SDLCALL Fill(void* user, Uint8* stream, int len) {
        static_cast<Mixer*>(user)->Mix(reinterpret_cast<int16_t*>(stream),
                                       len / int(sizeof(int16_t) * Mixer::kChannels));
    }

    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<Audio> CreateAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace platform

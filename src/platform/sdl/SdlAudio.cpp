// Sound through SDL_mixer: effects on a pool of channels, music on the mixer's music stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <cstdio>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "../audio.h"
#include "../headless/PlatformLog.h"
#include "../headless/SpriteManifest.h"
#include "../paths.h"

namespace platform {
namespace {

constexpr int kChannels = 16;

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

class SdlAudio : public Audio {
public:
    SdlAudio() {
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, DA_APP_NAME);
        std::string failure;
        {
            QuietStderr quiet;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                failure = SDL_GetError();
            } else {
                subsystem_ = true;
                if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) failure = Mix_GetError();
            }
        }
        if (!failure.empty()) {
            PlatformNotice("no audio device (" + failure + "); running silent");
            return;
        }
        open_ = true;
        Mix_AllocateChannels(kChannels);
    }

    ~SdlAudio() override {
        if (open_) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            for (auto& [name, chunk] : chunks_)
                if (chunk) Mix_FreeChunk(chunk);
            for (auto& [name, music] : musics_)
                if (music) Mix_FreeMusic(music);
            Mix_CloseAudio();
        }
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool PlayEffect(const std::string& clip, float volume) override {
        if (!open_ || !effectsOn_) return false;
        Mix_Chunk* chunk = Chunk(clip);
        if (!chunk) return false;
        int ch = Mix_PlayChannel(-1, chunk, 0);
        if (ch < 0) return false;  // every channel busy: this one is dropped
        Mix_Volume(ch, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        return true;
    }

    void SetEffectsEnabled(bool on) override {
        effectsOn_ = on;
        if (!on && open_) Mix_HaltChannel(-1);
    }
    bool EffectsEnabled() const override { return effectsOn_; }

    void PlayMusic(const std::string& clip, bool loop) override {
        music_ = clip;
        loop_ = loop;
        if (musicOn_) StartMusic();
    }

    void StopMusic() override {
        music_.clear();
        if (open_) Mix_HaltMusic();
    }

    void SetMusicEnabled(bool on) override {
        if (on == musicOn_) return;
        musicOn_ = on;
        if (!on) {
            if (open_) Mix_HaltMusic();
        } else {
            StartMusic();
        }
    }
    bool MusicEnabled() const override { return musicOn_; }
    std::string CurrentMusic() const override { return music_; }
    bool IsMusicPlaying() const override { return open_ && Mix_PlayingMusic() != 0; }
    bool HasDevice() const override { return open_; }

private:
    std::string FindClip(const std::string& name) const {
        if (!SpriteManifest::IsPlainName(name)) return {};
        for (const char* ext : {".wav", ".ogg"}) {
            std::string path = SoundDir() + "/" + name + ext;
            if (std::ifstream(path).good()) return path;
        }
        return {};
    }

    void ReportMissing(const std::string& name) {
        if (missing_.insert(name).second) PlatformNotice("missing sound \"" + name + "\" in " + SoundDir());
    }

    Mix_Chunk* Chunk(const std::string& name) {
        auto it = chunks_.find(name);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        std::string path = FindClip(name);
        if (!path.empty()) chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) ReportMissing(name);
        chunks_.emplace(name, chunk);
        return chunk;
    }

    void StartMusic() {
        if (!open_ || music_.empty()) return;
        auto it = musics_.find(music_);
        if (it == musics_.end()) {
            Mix_Music* m = nullptr;
            std::string path = FindClip(music_);
            if (!path.empty()) m = Mix_LoadMUS(path.c_str());
            if (!m) ReportMissing(music_);
            it = musics_.emplace(music_, m).first;
        }
        if (it->second) Mix_PlayMusic(it->second, loop_ ? -1 : 1);
    }

    bool subsystem_ = false, open_ = false;
    bool effectsOn_ = true, musicOn_ = true, loop_ = true;
    std::string music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> musics_;
    std::unordered_set<std::string> missing_;
};

}  // namespace

std::unique_ptr<Audio> CreateAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace platform

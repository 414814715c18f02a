// The game's sounds, made at build time so no recording has to live in the repository:
//   click.wav          a soft bubble pop for every button
//   reward.wav         a little sparkle chime for coins and prizes
//   music_home.wav     a calm music-box tune for the home screen (F major, 80 bpm)
//   music_dressup.wav  a playful marimba tune for the dressing room (C major, 110 bpm)
// Both pieces loop seamlessly: what rings past the end of the loop (note tails, reverb) is folded
// back onto its start. Everything is deterministic, so a rebuild gives the same bytes.
//
//   da_synth OUTDIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

struct Buffer {
    int rate;
    std::vector<float> s;
    Buffer(int r, double seconds) : rate(r), s(size_t(std::ceil(seconds * r)), 0.0f) {}
    // Index of a moment; a note nudged before the start begins at the start.
    size_t At(double seconds) const { return seconds <= 0 ? 0 : size_t(std::llround(seconds * rate)); }
    void Add(size_t i, double v) {
        if (i < s.size()) s[i] += float(v);
    }
};

// --- notes -------------------------------------------------------------------------------------
// "C5", "F#4", "Bb3" to hertz (A4 = 440).
double Freq(const std::string& n) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semi = semis[n[0] - 'A'];
    size_t i = 1;
    if (i < n.size() && n[i] == '#') semi++, i++;
    else if (i < n.size() && n[i] == 'b') semi--, i++;
    int octave = std::stoi(n.substr(i));
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Note {
    double beat;  // start, in beats from the start of the piece
    double beats; // length
    double freq;
};

// "E5:1 r:0.5 G5:0.5" from `startBeat` on.
std::vector<Note> Phrase(const std::string& text, double startBeat) {
    std::vector<Note> out;
    std::istringstream in(text);
    std::string tok;
    double beat = startBeat;
    while (in >> tok) {
        size_t colon = tok.find(':');
        std::string pitch = tok.substr(0, colon);
        double len = std::stod(tok.substr(colon + 1));
        if (pitch != "r") out.push_back({beat, len, Freq(pitch)});
        beat += len;
    }
    return out;
}

// --- instruments -------------------------------------------------------------------------------
// Each adds one note into the buffer: start in seconds, frequency, held seconds, loudness.
using Rng = std::mt19937;

double Partial(double t, double f, double ratio, double decay, int rate) {
    double fr = f * ratio;
    if (fr > rate * 0.45) return 0;  // above what the file can hold: it would alias
    return std::exp(-t * decay) * std::sin(kTwoPi * fr * t);
}

double Attack(double t, double a) { return t < a ? std::sin(0.5 * kPi * t / a) : 1.0; }

// Tail fade so no note ends in a step.
double Fade(double t, double len) {
    double left = len - t;
    return left < 0.02 ? std::max(0.0, left / 0.02) : 1.0;
}

void MusicBox(Buffer& b, double start, double f, double hold, double vel) {
    const double len = 2.8;
    // High notes of a comb ring thinner; keep them from getting shrill.
    double tame = f > 900 ? 900 / f : 1.0;
    size_t i0 = b.At(start);
    for (size_t k = 0; k < size_t(len * b.rate); ++k) {
        double t = double(k) / b.rate;
        double v = Partial(t, f, 1.0, 2.2, b.rate) + 0.28 * Partial(t, f, 2.0, 5.0, b.rate) +
                   0.12 * tame * Partial(t, f, 4.16, 11.0, b.rate) + 0.05 * tame * Partial(t, f, 6.9, 20.0, b.rate);
        b.Add(i0 + k, vel * tame * Attack(t, 0.002) * Fade(t, len) * v);
    }
}

void Marimba(Buffer& b, double start, double f, double hold, double vel, Rng& rng) {
    const double len = 1.6;
    std::uniform_real_distribution<double> noise(-1, 1);
    size_t i0 = b.At(start);
    double lp = 0;
    for (size_t k = 0; k < size_t(len * b.rate); ++k) {
        double t = double(k) / b.rate;
        double v = Partial(t, f, 1.0, 3.6, b.rate) + 0.38 * Partial(t, f, 3.93, 13.0, b.rate) +
                   0.1 * Partial(t, f, 9.2, 32.0, b.rate);
        // The soft knock of the mallet.
        lp += 0.25 * (noise(rng) - lp);
        if (t < 0.006) v += 0.25 * lp * (1 - t / 0.006);
        b.Add(i0 + k, vel * Attack(t, 0.0025) * Fade(t, len) * v);
    }
}

void Bass(Buffer& b, double start, double f, double hold, double vel) {
    const double release = 0.18, len = hold + release;
    size_t i0 = b.At(start);
    for (size_t k = 0; k < size_t(len * b.rate); ++k) {
        double t = double(k) / b.rate;
        double rel = t > hold ? std::max(0.0, 1 - (t - hold) / release) : 1.0;
        double v = Partial(t, f, 1.0, 1.4, b.rate) + 0.22 * Partial(t, f, 2.0, 3.0, b.rate) +
                   0.06 * Partial(t, f, 3.0, 6.0, b.rate);
        b.Add(i0 + k, vel * Attack(t, 0.012) * rel * v);
    }
}

// A warm held chord tone: two slightly detuned voices that breathe in and out slowly.
void Pad(Buffer& b, double start, double f, double hold, double vel) {
    const double attack = 0.45, release = 0.9, len = hold + release;
    size_t i0 = b.At(start);
    for (size_t k = 0; k < size_t(len * b.rate); ++k) {
        double t = double(k) / b.rate;
        double env = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
        if (t > hold) env *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - hold) / release));
        double v = std::sin(kTwoPi * f * t) + 0.7 * std::sin(kTwoPi * f * 1.0035 * t + 1.3) +
                   0.12 * std::sin(kTwoPi * 2 * f * t + 0.4);
        v *= 1 + 0.06 * std::sin(kTwoPi * 4.2 * t);
        b.Add(i0 + k, vel * env * v);
    }
}

void Shaker(Buffer& b, double start, double vel, Rng& rng) {
    const double len = 0.09;
    std::uniform_real_distribution<double> noise(-1, 1);
    size_t i0 = b.At(start);
    double prev = 0, lp = 0;
    for (size_t k = 0; k < size_t(len * b.rate); ++k) {
        double t = double(k) / b.rate;
        double n = noise(rng);
        double hp = n - prev;  // only the hiss, no thump
        prev = n;
        lp += 0.5 * (hp - lp);
        b.Add(i0 + k, vel * Attack(t, 0.004) * std::exp(-t * 45) * Fade(t, len) * lp);
    }
}

void Bell(Buffer& b, double start, double f, double vel) {
    const double len = 1.5;
    size_t i0 = b.At(start);
    for (size_t k = 0; k < size_t(len * b.rate); ++k) {
        double t = double(k) / b.rate;
        double v = Partial(t, f, 1.0, 3.2, b.rate) + 0.45 * Partial(t, f, 2.76, 6.0, b.rate) +
                   0.22 * Partial(t, f, 5.4, 10.0, b.rate) + 0.08 * Partial(t, f, 8.93, 16.0, b.rate);
        b.Add(i0 + k, vel * Attack(t, 0.0015) * Fade(t, len) * v);
    }
}

// --- room ------------------------------------------------------------------------------------------
// A small Schroeder room: four damped combs into two all-passes.
void Reverb(Buffer& b, double wet, double size) {
    struct Comb {
        std::vector<float> d;
        size_t i = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> d;
        size_t i = 0;
    };
    double scale = b.rate / 44100.0 * size;
    Comb combs[4];
    const int cl[4] = {1116, 1188, 1277, 1356};
    for (int c = 0; c < 4; ++c) combs[c].d.assign(size_t(cl[c] * scale), 0.0f);
    AllPass aps[2];
    const int al[2] = {556, 441};
    for (int a = 0; a < 2; ++a) aps[a].d.assign(size_t(al[a] * scale), 0.0f);
    const float feedback = 0.8f, damp = 0.35f;
    for (float& x : b.s) {
        float in = x * 0.25f, out = 0;
        for (Comb& c : combs) {
            float y = c.d[c.i];
            c.store = y * (1 - damp) + c.store * damp;
            c.d[c.i] = in + c.store * feedback;
            c.i = (c.i + 1) % c.d.size();
            out += y;
        }
        for (AllPass& a : aps) {
            float y = a.d[a.i];
            a.d[a.i] = out + y * 0.5f;
            a.i = (a.i + 1) % a.d.size();
            out = y - out;
        }
        x = float(x * (1 - wet) + out * wet);
    }
}

// What sounds past `loopSeconds` is added back onto the start, then the buffer ends at the loop.
void FoldLoop(Buffer& b, double loopSeconds) {
    size_t n = size_t(std::llround(loopSeconds * b.rate));
    for (size_t i = n; i < b.s.size(); ++i) b.s[(i - n) % n] += b.s[i];
    b.s.resize(n);
}

void Normalize(Buffer& b, double peak) {
    float m = 0;
    for (float x : b.s) m = std::max(m, std::fabs(x));
    if (m <= 0) return;
    float g = float(peak / m);
    for (float& x : b.s) x *= g;
}

void SoftStartEnd(Buffer& b, double in, double out) {
    size_t ni = size_t(in * b.rate), no = size_t(out * b.rate);
    for (size_t i = 0; i < ni && i < b.s.size(); ++i) b.s[i] *= float(double(i) / ni);
    for (size_t i = 0; i < no && i < b.s.size(); ++i) b.s[b.s.size() - 1 - i] *= float(double(i) / no);
}

bool WriteWav(const Buffer& b, const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    auto u32 = [&](uint32_t v) { f.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
    auto u16 = [&](uint16_t v) { f.put(char(v)).put(char(v >> 8)); };
    uint32_t bytes = uint32_t(b.s.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(b.rate));
    u32(uint32_t(b.rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float x : b.s) {
        double v = std::clamp(double(x), -1.0, 1.0);
        u16(uint16_t(int16_t(std::lround(v * 32767))));
    }
    return bool(f);
}

// --- the sounds ----------------------------------------------------------------------------------

Buffer Click() {
    Buffer b(44100, 0.11);
    double phase = 0;
    for (size_t k = 0; k < b.s.size(); ++k) {
        double t = double(k) / b.rate;
        // A bubble: the pitch falls quickly as it pops.
        double f = 520 + 700 * std::exp(-t / 0.010);
        phase += kTwoPi * f / b.rate;
        double env = Attack(t, 0.0015) * std::exp(-t / 0.020) * Fade(t, 0.11);
        b.s[k] = float(env * (std::sin(phase) + 0.18 * std::sin(2 * phase)));
    }
    Normalize(b, 0.7);
    return b;
}

Buffer Reward() {
    Buffer b(44100, 2.0);
    Rng rng(7);
    // A rising major arpeggio of little bells over a soft marimba fifth.
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i) Bell(b, 0.02 + i * 0.075, Freq(notes[i]), 0.55 - 0.06 * i);
    Marimba(b, 0.02, Freq("C5"), 0.5, 0.35, rng);
    Marimba(b, 0.02, Freq("G5"), 0.5, 0.25, rng);
    // Glints: short, very high sparkles scattered after the arpeggio.
    std::uniform_real_distribution<double> when(0.25, 0.9), pitch(3000, 6500);
    for (int i = 0; i < 9; ++i) {
        double start = when(rng), f = pitch(rng);
        size_t i0 = b.At(start);
        for (size_t k = 0; k < size_t(0.25 * b.rate); ++k) {
            double t = double(k) / b.rate;
            b.Add(i0 + k, 0.06 * Attack(t, 0.001) * std::exp(-t * 28) * std::sin(kTwoPi * f * t));
        }
    }
    Reverb(b, 0.28, 0.8);
    SoftStartEnd(b, 0.0005, 0.3);
    Normalize(b, 0.75);
    return b;
}

struct Chord {
    const char* root;   // bass note
    const char* tones;  // pad notes, space separated
};

void PadChords(Buffer& b, const std::vector<Chord>& chords, double beatSec, int beatsPerBar, double vel) {
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        std::istringstream in(chords[bar].tones);
        std::string n;
        while (in >> n) Pad(b, bar * beatsPerBar * beatSec, Freq(n), beatsPerBar * beatSec - 0.15, vel);
    }
}

Buffer MusicHome() {
    // F major, 80 bpm, eight bars: a music box sings, a pad breathes, the bass walks on one and three.
    const double bpm = 80, beat = 60 / bpm;
    const int bars = 8;
    const double loop = bars * 4 * beat;
    Buffer b(22050, loop + 4.0);
    Rng rng(11);
    std::normal_distribution<double> swayT(0, 0.004), swayV(1, 0.06);

    const std::vector<Chord> chords = {
        {"F2", "F3 A3 C4"},  {"D2", "D3 F3 A3"},  {"Bb1", "Bb2 D3 F3"}, {"C2", "C3 E3 G3"},
        {"F2", "F3 A3 C4"},  {"A1", "A2 C3 E3"},  {"Bb1", "Bb2 D3 F3"}, {"C2", "C3 E3 G3 Bb3"},
    };
    const std::string melody =
        "A4:1 C5:1 F5:1.5 E5:0.5 "
        "D5:1 F5:1 A5:1.5 G5:0.5 "
        "F5:1 D5:1 Bb4:1 C5:0.5 D5:0.5 "
        "C5:1 E5:0.5 F5:0.5 G5:2 "
        "A5:1.5 G5:0.5 F5:1 C5:1 "
        "E5:1.5 F5:0.5 E5:1 C5:1 "
        "D5:1 F5:1 Bb5:1 A5:0.5 G5:0.5 "
        "G5:2 E5:1 C5:1";
    for (const Note& n : Phrase(melody, 0))
        MusicBox(b, n.beat * beat + swayT(rng), n.freq, n.beats * beat, 0.32 * swayV(rng));

    // The second half gains a quiet broken-chord answer an octave up.
    const std::vector<std::string> arps = {"F5 C6 A5 C6", "A5 E6 C6 E6", "D5 Bb5 F5 Bb5", "E5 C6 G5 C6"};
    for (int bar = 4; bar < 8; ++bar)
        for (int i = 0; i < 8; ++i) {
            std::istringstream in(arps[bar - 4]);
            std::vector<std::string> tones{std::istream_iterator<std::string>(in), {}};
            if (i % 2 == 0) continue;  // off-beats only, so it never crowds the tune
            MusicBox(b, (bar * 4 + i * 0.5) * beat + swayT(rng), Freq(tones[(i / 2) % 4]), 0.5 * beat,
                     0.09 * swayV(rng));
        }

    PadChords(b, chords, beat, 4, 0.045);
    for (int bar = 0; bar < bars; ++bar) {
        double f = Freq(chords[bar].root);
        Bass(b, bar * 4 * beat, f, 1.8 * beat, 0.28);
        Bass(b, (bar * 4 + 2) * beat, f * 1.4983, 1.8 * beat, 0.2);  // the fifth above
    }
    Reverb(b, 0.3, 1.0);
    FoldLoop(b, loop);
    Normalize(b, 0.7);
    return b;
}

Buffer MusicDressup() {
    // C major, 110 bpm, twelve bars (A A' B): marimba tune, oom-pah accompaniment, a light shaker.
    const double bpm = 110, beat = 60 / bpm;
    const int bars = 12;
    const double loop = bars * 4 * beat;
    Buffer b(22050, loop + 3.0);
    Rng rng(23);
    std::normal_distribution<double> swayT(0, 0.003), swayV(1, 0.07);

    const std::vector<Chord> chords = {
        {"C3", "C4 E4 G4"}, {"A2", "A3 C4 E4"}, {"F2", "F3 A3 C4"}, {"G2", "G3 B3 D4"},
        {"C3", "C4 E4 G4"}, {"A2", "A3 C4 E4"}, {"F2", "F3 A3 C4"}, {"G2", "G3 B3 D4"},
        {"F2", "F3 A3 C4"}, {"G2", "G3 B3 D4"}, {"A2", "A3 C4 E4"}, {"G2", "G3 B3 D4 F4"},
    };
    const std::string a1 =
        "E5:0.5 G5:0.5 C6:0.5 G5:0.5 E5:1 G5:1 "
        "A5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:2 "
        "F5:0.5 A5:0.5 C6:0.5 A5:0.5 G5:0.5 F5:0.5 E5:0.5 D5:0.5 ";
    const std::string melody = a1 + "D5:1 B4:0.5 D5:0.5 G5:2 " + a1 +
                               "B4:0.5 C5:0.5 D5:0.5 F5:0.5 E5:1 D5:1 "
                               "A5:1 G5:0.5 F5:0.5 A5:1 C6:1 "
                               "B5:1 A5:0.5 G5:0.5 D5:2 "
                               "C6:1 B5:0.5 A5:0.5 E5:1 A5:1 "
                               "G5:1.5 F5:0.5 D5:1 B4:1";
    for (const Note& n : Phrase(melody, 0))
        Marimba(b, n.beat * beat + swayT(rng), n.freq, n.beats * beat, 0.34 * swayV(rng), rng);

    for (int bar = 0; bar < bars; ++bar) {
        double t0 = bar * 4 * beat;
        double root = Freq(chords[bar].root);
        Bass(b, t0, root, 0.8 * beat, 0.3);
        Bass(b, t0 + 2 * beat, root * 1.4983, 0.8 * beat, 0.22);
        // "Pah": the chord as soft, short mallet strokes on two and four.
        std::istringstream in(chords[bar].tones);
        std::string n;
        while (in >> n)
            for (int k : {1, 3}) Marimba(b, t0 + k * beat + swayT(rng), Freq(n), 0.3 * beat, 0.07 * swayV(rng), rng);
        for (int e = 0; e < 8; ++e) Shaker(b, t0 + e * 0.5 * beat, e % 2 ? 0.05 : 0.025, rng);
    }
    // In the B part a music box doubles the tune an octave up, very softly.
    for (const Note& n : Phrase(melody, 0))
        if (n.beat >= 32) MusicBox(b, n.beat * beat, n.freq * 2, n.beats * beat, 0.05);
    PadChords(b, chords, beat, 4, 0.02);
    Reverb(b, 0.22, 0.8);
    FoldLoop(b, loop);
    Normalize(b, 0.7);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: da_synth OUTDIR\n");
        return 2;
    }
    std::string dir = argv[1];
    struct Item {
        const char* name;
        Buffer (*make)();
    } items[] = {{"click", Click}, {"reward", Reward}, {"music_home", MusicHome}, {"music_dressup", MusicDressup}};
    for (const Item& it : items) {
        std::string path = dir + "/" + it.name + ".wav";
        if (!WriteWav(it.make(), path)) {
            std::fprintf(stderr, "da_synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

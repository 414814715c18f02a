/*
 * Turns script commands into input events, pictures, dumps and checks on the running game. Each
 * command is a step function that gets `first` set on its opening call, returns false while it
 * still needs another frame and true once it is done. Gestures look up their node once, then
 * inject pointer events into the host call by call, sharing one `Gesture` record and the last
 * pointer position, so two of them must not overlap. Commands with numbers or keywords carry a
 * second function that returns an error text for bad arguments, and their steps rely on it having
 * passed. The dump walks the object tree recursively.
 */
#include "Automation.h"

#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Script.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SceneQuery.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace {

using json = nlohmann::ordered_json;

// Accepts only text that is a number from end to end: "12px" fails because strtod stops before the
// "p", and "nan", "inf" or an overflowing "1e999" fail the finite test. On failure `out` keeps its
// value, so a caller's default survives.
bool ParseFloat(const std::string& s, double* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;  // an embedded NUL is no number
    *out = v;
    return true;
}

json RectJson(const Rect& r) {
    // Widened to double before scaling, so the result is the double nearest to two decimals:
    // 12.3456 is written as 12.35, without the tail a float would bring along.
    auto round2 = [](float v) { return std::round(double(v) * 100.0) / 100.0; };
    return json{{"x", round2(r.x)}, {"y", round2(r.y)}, {"width", round2(r.width)}, {"height", round2(r.height)}};
}

// Describes one object and recurses into its children, inactive ones included. A key for a
// component is written only if the object has that component.
json NodeJson(const GameObject* g) {
    json j;
    j["name"] = g->name;
    j["path"] = SceneQuery::PathOf(g);
    j["active"] = g->activeInHierarchy();
    j["activeSelf"] = g->activeSelf();
    j["rect"] = RectJson(SceneQuery::WorldRect(g));
    j["screenRect"] = RectJson(SceneQuery::ScreenRect(g));
    // A null sprite means an Image without a picture; a missing key means no Image at all.
    if (Image* img = g->GetComponent<Image>()) j["sprite"] = img->sprite ? json(img->sprite->name()) : json(nullptr);
    if (Text* t = g->GetComponent<Text>()) j["text"] = t->text;
    // Must come after the Text line: an object with both components reports what the field holds,
    // since the second assignment replaces the first.
    if (InputField* f = g->GetComponent<InputField>()) j["text"] = f->text();
    if (Selectable* s = g->GetComponent<Selectable>()) j["interactable"] = s->IsInteractable();
    json kids = json::array();
    for (int i = 0; i < g->childCount(); ++i) kids.push_back(NodeJson(g->GetChild(i)));
    j["children"] = std::move(kids);
    return j;
}

// What a command that spans frames remembers between them.
struct Gesture {
    // For tap and key, the next phase to run; for drag, the number of calls since the press. Each
    // of them sets it to 0 on its first call, as the record still holds the previous gesture's
    // values.
    int step = 0;
    glm::vec2 from{0, 0}, to{0, 0};
    // How many pointer moves a drag is spread over, at least 1.
    int frames = 0;
};

std::string NodeArg(const ScriptCommand& c) { return c.args.empty() ? std::string() : c.args[0]; }

}  // namespace

std::string DumpTreeJson() {
    json doc;
    doc["screen"] = json{{"width", Screen::width},
                         {"height", Screen::height},
                         {"scaleFactor", Canvas::MainScaleFactor()},
                         {"safeArea", RectJson(Screen::safeArea)}};
    if (platform::Renderer* r = Graphics::renderer()) doc["renderer"] = r->Name();
    Engine* e = Engine::Current();
    // Without an engine the dump is still a valid document, with scene -1 and an empty list of
    // roots.
    doc["scene"] = e ? e->activeSceneIndex() : -1;
    json roots = json::array();
    if (e)
        for (GameObject* r : e->rootObjects()) roots.push_back(NodeJson(r));
    doc["roots"] = std::move(roots);
    return doc.dump(2);
}

// The step functions copy the shared pointers, so the gesture state lives as long as the commands
// do. The host is held by plain address and must outlive every command that runs.
void AddAppCommands(ScriptRunner& script, EngineHost& host) {
    EngineHost* h = &host;
    auto g = std::make_shared<Gesture>();
    // A `release` before any pointer command lands in the middle of the screen, as measured when
    // the commands are registered.
    glm::vec2 lastPointer{Screen::width * 0.5f, Screen::height * 0.5f};
    auto last = std::make_shared<glm::vec2>(lastPointer);

    // Every pointer event goes through here, so that `last` follows the pointer and `release` lets
    // go where it really is.
    auto inject = [h, last](platform::InputType type, glm::vec2 p) {
        h->Inject(platform::InputEvent::Pointer(type, p.x, p.y, 0));
        *last = p;
    };
    // The node must exist and be shown for the pointer to reach it.
    auto shownNode = [](ScriptRunner& r, const ScriptCommand& c, GameObject** out) {
        GameObject* go = SceneQuery::FindNode(NodeArg(c));
        // The comma runs Fail for its effect and then yields false. The caller answers with true,
        // which ends the command instead of asking for another frame.
        if (!go) return r.Fail(2, c, "node " + Echo(NodeArg(c)) + " not found"), false;
        if (!go->activeInHierarchy()) return r.Fail(2, c, "node " + Echo(NodeArg(c)) + " is not active"), false;
        *out = go;
        return true;
    };

    // Takes three calls: press, release, done. Press and release thus fall in separate calls, and
    // the position is taken once, so a node that moves in between is still released where it was
    // pressed.
    script.AddCommand("tap", 1, 1, [=](ScriptRunner& r, const ScriptCommand& c, bool first) {
        if (first) {
            GameObject* go;
            if (!shownNode(r, c, &go)) return true;
            g->from = SceneQuery::ScreenCentre(go);
            g->step = 0;
        }
        switch (g->step++) {
            case 0: inject(platform::InputType::PointerDown, g->from); return false;
            case 1: inject(platform::InputType::PointerUp, g->from); return false;
            default: return true;  // the release has been handled
        }
    });

    // Leaves the pointer down for a later `pointer` or `release`. The second call only lets the
    // press be handled before the next command starts.
    script.AddCommand("press", 1, 1, [=](ScriptRunner& r, const ScriptCommand& c, bool first) {
        if (first) {
            GameObject* go;
            if (!shownNode(r, c, &go)) return true;
            inject(platform::InputType::PointerDown, SceneQuery::ScreenCentre(go));
            return false;
        }
        return true;
    });

    // Uses the last injected position, so after `press` and some `pointer move` commands the
    // release happens at the end of the path, not on the pressed node.
    script.AddCommand("release", 0, 0, [=](ScriptRunner&, const ScriptCommand&, bool first) {
        if (first) {
            inject(platform::InputType::PointerUp, *last);
            return false;
        }
        return true;
    });

    script.AddCommand(
        "drag", 3, 4,
        [=](ScriptRunner& r, const ScriptCommand& c, bool first) {
            if (first) {
                GameObject* go;
                if (!shownNode(r, c, &go)) return true;
                double dx = 0, dy = 0, seconds = 0.3;
                // The results are ignored because the check function below has the same parse
                // refuse bad numbers. A missing duration leaves 0.3 seconds.
                ParseFloat(c.args[1], &dx);
                ParseFloat(c.args[2], &dy);
                if (c.args.size() > 3) ParseFloat(c.args[3], &seconds);
                g->from = SceneQuery::ScreenCentre(go);
                g->to = g->from + glm::vec2{float(dx), float(dy)};
                // Sixty moves a second: 0.3 seconds give 18 moves. A duration of 0 rounds to 0 and
                // is raised to 1, which also keeps the division by `frames` below valid.
                g->frames = std::max(1, int(std::lround(seconds * 60.0)));
                g->step = 0;
                inject(platform::InputType::PointerDown, g->from);
                return false;
            }
            // With 18 frames, steps 1 to 18 move, step 19 releases and step 20 ends the command.
            // Step 18 has t = 1, so the pointer is already on the target before it is let go.
            int s = ++g->step;
            if (s <= g->frames) {
                float t = float(s) / float(g->frames);
                inject(platform::InputType::PointerMove, g->from + (g->to - g->from) * t);
                return false;
            }
            if (s == g->frames + 1) {
                inject(platform::InputType::PointerUp, g->to);
                return false;
            }
            return true;
        },
        [](const ScriptCommand& c) -> std::string {
            double v;
            // Starts at 1 because argument 0 is the node's name.
            for (size_t i = 1; i < c.args.size(); ++i)
                if (!ParseFloat(c.args[i], &v)) return Echo(c.args[i]) + " is not a number";
            // The parse is repeated only to put the duration into `v`; the loop has already proved
            // it a number.
            if (c.args.size() > 3 && (ParseFloat(c.args[3], &v), v < 0 || v > 600)) return "a drag lasts 0 to 600 seconds";
            return "";
        });

    script.AddCommand(
        "pointer", 3, 3,
        [=](ScriptRunner&, const ScriptCommand& c, bool first) {
            if (first) {
                double x = 0, y = 0;
                ParseFloat(c.args[1], &x);
                ParseFloat(c.args[2], &y);
                // Whatever is neither "down" nor "up" becomes a move; the check function keeps
                // other words out.
                platform::InputType t = c.args[0] == "down" ? platform::InputType::PointerDown
                                        : c.args[0] == "up" ? platform::InputType::PointerUp
                                                            : platform::InputType::PointerMove;
                inject(t, {float(x), float(y)});
                return false;
            }
            return true;
        },
        [](const ScriptCommand& c) -> std::string {
            if (c.args[0] != "down" && c.args[0] != "move" && c.args[0] != "up")
                return "pointer takes down, move or up, not " + Echo(c.args[0]);
            double v;
            for (size_t i = 1; i < 3; ++i)
                if (!ParseFloat(c.args[i], &v)) return Echo(c.args[i]) + " is not a number";
            return "";
        });

    // Sends `c.rest` as one text event instead of separate arguments, so spaces inside the text
    // survive.
    script.AddCommand("type", 1, -1, [=](ScriptRunner&, const ScriptCommand& c, bool first) {
        if (first) {
            h->Inject(platform::InputEvent::Text(c.rest));
            return false;
        }
        return true;
    });

    script.AddCommand("key", 1, 1, [=](ScriptRunner&, const ScriptCommand& c, bool first) {
        if (first) {
            g->step = 0;
            h->Inject(platform::InputEvent::Key(platform::InputType::KeyDown, c.args[0]));
            return false;
        }
        // The second call lifts the key and the third ends the command, so the key stays down
        // between two calls.
        if (g->step++ == 0) {
            h->Inject(platform::InputEvent::Key(platform::InputType::KeyUp, c.args[0]));
            return false;
        }
        return true;
    });

    // The app goes to the background and comes back, as a minimised and restored window does.
    script.AddCommand("pause", 0, 0, [=](ScriptRunner&, const ScriptCommand&, bool first) {
        if (first) {
            h->Inject(platform::InputEvent::Simple(platform::InputType::Pause));
            return false;
        }
        return true;
    });
    script.AddCommand("resume", 0, 0, [=](ScriptRunner&, const ScriptCommand&, bool first) {
        if (first) {
            h->Inject(platform::InputEvent::Simple(platform::InputType::Resume));
            return false;
        }
        return true;
    });

    // Ends within its first call, so it draws the state as it stands without waiting for a frame.
    script.AddCommand("draw", 0, 0, [=](ScriptRunner&, const ScriptCommand&, bool) {
        h->DrawAndPresent();
        return true;
    });

    // One picture's memory for every screenshot of the run; written fast, they are looked at once.
    auto shot = std::make_shared<platform::Image>();
    script.AddCommand("screenshot", 1, 1, [=](ScriptRunner& r, const ScriptCommand& c, bool) {
        // Encoding is tried only after a successful capture; either failure gives the same
        // message.
        if (!h->CaptureScreen(*shot) || !platform::EncodePNG(*shot, c.args[0], platform::PngLevel::Fast))
            return r.Fail(2, c, "cannot write the screenshot " + Echo(c.args[0]));
        return true;
    });

    script.AddCommand("dump", 1, 1, [=](ScriptRunner& r, const ScriptCommand& c, bool) {
        std::ofstream out(c.args[0], std::ios::binary | std::ios::trunc);
        if (!out) return r.Fail(2, c, "cannot write the dump " + Echo(c.args[0]));
        out << DumpTreeJson() << "\n";
        // An opened file does not prove that the text arrived: a full disk may show only when the
        // buffer is flushed.
        if (!out.flush()) return r.Fail(2, c, "cannot write the dump " + Echo(c.args[0]));
        return true;
    });

    script.AddCommand(
        "expect", 2, -1,
        [=](ScriptRunner& r, const ScriptCommand& c, bool) {
            GameObject* go = SceneQuery::FindNode(c.args[0]);
            if (!go) return r.Fail(2, c, "node " + Echo(c.args[0]) + " not found");
            const std::string& what = c.args[1];
            if (what == "active" || what == "inactive") {
                bool want = what == "active";
                // Compares the state in the hierarchy, so an object that is switched on under an
                // inactive parent counts as inactive.
                if (go->activeInHierarchy() != want)
                    return r.Fail(3, c, "expected " + Echo(c.args[0]) + " to be " + what + ", it is " +
                                            (want ? "inactive" : "active"));
                return true;
            }
            // The text is everything after the word "text", as written.
            std::string rest = c.rest.substr(c.args[0].size());
            // The node's name is cut off first, so a "text" inside it is not taken for the
            // keyword. From "Menu/textTitle text Hello" remains " text Hello", and the wanted text
            // becomes "Hello".
            size_t at = rest.find("text");
            std::string want = at == std::string::npos ? "" : rest.substr(at + 4);
            // Only one separator is dropped; further leading spaces belong to the expected text.
            // With nothing after the keyword, the label must be empty.
            if (!want.empty() && (want[0] == ' ' || want[0] == '\t')) want.erase(0, 1);
            std::optional<std::string> have = SceneQuery::LabelText(go);
            if (!have) return r.Fail(3, c, Echo(c.args[0]) + " has no label");
            // Status 3 marks an expectation that did not hold, while a node that cannot be found
            // gives 2.
            if (*have != want) return r.Fail(3, c, Echo(c.args[0]) + " says " + Echo(*have) + ", expected " + Echo(want));
            return true;
        },
        [](const ScriptCommand& c) -> std::string {
            const std::string& w = c.args[1];
            if (w == "active" || w == "inactive") return c.args.size() == 2 ? "" : "expect " + w + " takes no text";
            if (w == "text") return "";
            return "expect takes active, inactive or text, not " + Echo(w);
        });
}

// Writes frame after frame into the store until it is killed. After each CommitFrame() it prints
// the finished frame number on its own line, so the parent knows what must have survived.
// Every frame writes the same frame number into several keys; a store that ever shows them out of
// step has committed part of a frame.
#include <cstdio>
#include <string>

#include "platform/preferences.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s STORE_FILE\n", argv[0]);
        return 2;
    }
    std::string error;
    auto store = platform::OpenSqlitePreferences(argv[1], &error);
    if (store == nullptr) {
        std::fprintf(stderr, "crash child: %s\n", error.c_str());
        return 1;
    }
    int frame = store->GetInt("frame", 0);
    for (;;) {
        ++frame;
        store->SetInt("frame", frame);
        store->SetInt("twice", frame * 2);
        store->SetInt("negated", -frame);
        for (int i = 0; i < 8; ++i) store->SetInt("slot" + std::to_string(i), frame + i);
        // Now and then a record big enough to spill over many pages, like a saved photo list.
        std::string record = "frame " + std::to_string(frame);
        if (frame % 64 == 0) record.append(100 * 1024, static_cast<char>('a' + frame % 26));
        store->SetString("record", record);
        store->CommitFrame();
        if (frame % 500 == 0) store->Sync();  // a pause now and then
        std::printf("%d\n", frame);
        std::fflush(stdout);
    }
}

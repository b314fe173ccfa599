// Rewrites a settings directory batch after batch until it is killed. It writes one byte to
// stdout once its first batch is on disk, so the killer knows every later kill lands among
// writes.

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/SettingsStore.h"
#include "tools/SettingsBatch.h"

namespace {

void SetBatch(engine::SettingsStore& store, int generation) {
    using namespace settings_batch;
    store.SetInt(GenerationKey, generation);
    for (int index = 0; index < CounterCount; ++index) {
        store.SetInt(CounterKey(index), generation);
    }
    store.SetFloat(HalfKey, HalfOf(generation));
    store.SetString(TextKey, TextOf(generation));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_writer DIRECTORY\n");
        return 2;
    }
    engine::SettingsStore store{std::filesystem::path(argv[1])};
    bool announced = false;
    for (int generation = store.GetInt(settings_batch::GenerationKey) + 1;; ++generation) {
        SetBatch(store, generation);
        if (!store.Flush()) {
            return 1;
        }
        if (!announced) {
            if (::write(STDOUT_FILENO, "r", 1) != 1) {
                return 1;
            }
            announced = true;
        }
    }
}

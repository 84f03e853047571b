// Writes settings in a loop until it is killed, for the crash test of the settings store. Each line
// "ack KEY VALUE" is printed only after setInt returned, so the test knows which writes were promised.
// Values go on from the stored counter, so they keep rising over many runs on the same file.
#include "engine/core/log.h"
#include "engine/core/settings_store.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_writer STORE_FILE\n");
        return 2;
    }
    eng::Log log;
    log.addSink([](const eng::LogLine& line) { std::fprintf(stderr, "%s\n", line.text.c_str()); });
    auto store = eng::SettingsStore::open(argv[1], log);
    const int first = store->getInt("count", 0) + 1;
    // The cap only stops a writer whose test is gone; the test kills it long before.
    for (int i = first; i < first + 10'000'000; ++i) {
        // Built in two steps: GCC 12 warns wrongly (-Wrestrict) about "literal" + std::string at -O2.
        std::string key = "k";
        key += std::to_string(i % 50);
        store->setInt(key, i);
        std::printf("ack %s %d\n", key.c_str(), i);
        std::fflush(stdout);
        store->setInt("count", i);
        std::printf("ack count %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

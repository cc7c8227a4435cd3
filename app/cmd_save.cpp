// `horsegame save dump FILE` prints a save file as canonical JSON;
// `horsegame save write FILE JSON-FILE` writes a save file from that form
// (SaveJson.h describes it). A bad file or bad JSON is reported with what is
// wrong and exits 1; nothing is written then. Dumping a running game's save is
// fine (it is replaced whole, never changed in place); writing into the data
// folder of a running game is refused.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Commands.h"
#include "Options.h"
#include "platform/app/DataFolder.h"
#include "platform/core/FileRead.h"
#include "platform/nrbf/SaveFile.h"
#include "platform/nrbf/SaveJson.h"

namespace {

constexpr const char* kUsage = "save dump FILE | save write FILE JSON-FILE";

int Usage(const std::string& message) {
    std::fprintf(stderr, "horsegame save: %s\nusage: horsegame %s\n", message.c_str(), kUsage);
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "horsegame save: %s\n", message.c_str());
    return 1;
}

int Save(const app::Options&, const std::vector<std::string>& args) {
    if (args.empty()) return Usage("expected dump or write");
    try {
        if (args[0] == "dump") {
            if (args.size() != 2) return Usage("dump takes one save file");
            const std::string json = platform::nrbf::ToJson(platform::SaveFile::Read(args[1]));
            std::fwrite(json.data(), 1, json.size(), stdout);
            return 0;
        }
        if (args[0] == "write") {
            if (args.size() != 3) return Usage("write takes a save file and a JSON file");
            std::string text, why;
            if (!platform::ReadRegularFile(args[2], platform::SaveFile::kMaxBytes, text, why))
                return Fail("cannot open " + args[2] + " (" + why + ")");
            platform::SaveDictionary state;
            std::string error;
            if (!platform::nrbf::FromJson(text, state, error))
                return Fail(args[2] + ": " + error);
            std::string holder;
            const std::string folder = std::filesystem::path(args[1]).parent_path().string();
            if (platform::DataFolder::InUseByAnother(folder.empty() ? "." : folder, &holder))
                return Fail(args[1] + " is in the data folder of a running game (process " +
                            holder + "); close the game first");
            platform::SaveFile::Write(args[1], state);
            return 0;
        }
    } catch (const platform::SaveFileError& e) {
        return Fail(e.what());
    }
    return Usage("unknown sub-command '" + args[0] + "'");
}

const bool registered = app::RegisterCommand(
    {"save", std::string(kUsage) + "  print a save file as JSON, or write one from JSON", Save});

}  // namespace

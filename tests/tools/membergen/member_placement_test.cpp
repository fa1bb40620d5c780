// The control's member list against its sources: a member that is built is defined in the folder
// of the subsystem the list names for it. core/not_implemented.cpp holds the members not built
// yet, whatever their subsystem.
#include "membergen/member_list.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace membergen {
namespace {

namespace fs = std::filesystem;

const fs::path ControlDir = fs::path(TABRIX_SOURCE_DIR) / "src" / "control";
const char* const NotBuilt = "core/not_implemented.cpp";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where each function of the class is defined ("get_Text" -> {"model/cell_attributes.cpp"}),
// read from every source below src/control with its line comments removed.
std::map<std::string, std::set<std::string>> Definitions() {
    static const std::regex comment("//[^\n]*");
    static const std::regex definition(R"(\bTabrix::(\w+)\s*\()");
    std::map<std::string, std::set<std::string>> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ControlDir)) {
        std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::string code = std::regex_replace(ReadFile(entry.path()), comment, "");
        std::string where = entry.path().lexically_relative(ControlDir).generic_string();
        for (auto it = std::sregex_iterator(code.begin(), code.end(), definition);
             it != std::sregex_iterator(); ++it)
            found[(*it)[1]].insert(where);
    }
    return found;
}

TEST(MemberPlacementTest, BuiltMembersStandInTheFolderOfTheirSubsystem) {
    std::string text = ReadFile(ControlDir / "core" / "members.tbi");
    MemberList list = Parse(text);
    ASSERT_FALSE(list.properties.empty()) << "no member list at " << ControlDir;

    // Every accessor the interface forwards to, with the subsystem of its member.
    std::vector<std::pair<std::string, std::string>> accessors;
    for (const Property& p : list.properties) {
        if (p.get) accessors.emplace_back("get_" + p.name, p.subsystem);
        if (p.put) accessors.emplace_back("put_" + p.name, p.subsystem);
        if (p.putRef) accessors.emplace_back("putref_" + p.name, p.subsystem);
    }
    for (const Method& m : list.methods)
        accessors.emplace_back(m.name, m.subsystem);

    std::map<std::string, std::set<std::string>> definitions = Definitions();
    for (const auto& [accessor, subsystem] : accessors) {
        auto it = definitions.find(accessor);
        if (it == definitions.end()) {
            ADD_FAILURE() << "Tabrix::" << accessor << " is defined nowhere below " << ControlDir;
            continue;
        }
        for (const std::string& where : it->second)
            if (where != NotBuilt && !where.starts_with(subsystem + "/"))
                ADD_FAILURE() << "Tabrix::" << accessor << " is defined in " << where
                              << ", but the member list puts it in " << subsystem << "/";
    }
}

} // namespace
} // namespace membergen

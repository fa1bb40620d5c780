// The member list's subsystems: every member must name a declared one, and only the member
// declarations are grouped by them; the interface and the dispatch table keep the list's order.
#include "membergen/member_list.h"
#include "membergen/writers.h"

#include <cctype>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace membergen {
namespace {

const char* const Head = "library L 1.0 lcid 1033\n"
                         "uuid library 00000000-0000-0000-0000-000000000001\n"
                         "uuid class C 00000000-0000-0000-0000-000000000002\n"
                         "uuid interface _C 00000000-0000-0000-0000-000000000003\n"
                         "uuid events __C 00000000-0000-0000-0000-000000000004\n"
                         "subsystem core: the core\n"
                         "subsystem layout: the layout\n"
                         "subsystem render: the render\n";

// The error of parsing Head followed by `body`, or "" when it parses.
std::string ErrorOf(const std::string& body) {
    // The parsed list is dropped, since the message is what counts. Another exception type is not
    // caught here and would fail the calling test instead of being compared.
    try {
        Parse(std::string(Head) + body);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(MemberListTest, EveryMemberNamesADeclaredSubsystem) {
    struct Case {
        const char* Body;
        const char* Error; // with the line number: Head takes lines 1 to 8
    };
    const Case cases[] = {
        {"prop A : short  get\n", "9: A has no subsystem: end the line with 'in SUBSYSTEM'"},
        {"prop A : short  get  in layout\nmethod M()  dispid 7\n", "10: M has no subsystem"},
        {"event E(Row: short)\n", "9: E has no subsystem"},
        {"prop A : short  get  in Layout\n",
         "9: unknown subsystem Layout for A (declared: core, layout, render)"},
        {"method M()  in model\n", "9: unknown subsystem model for M"},
        {"event E()  in\n", "9: 'in' without a subsystem"},
        {"prop A : short  get  in core  in render\n", "9: A has two subsystems"},
        {"event E()  in core  extra\n", "9: unexpected extra"},
        {"subsystem core: again\n", "9: subsystem core declared twice"},
        {"subsystem sort\n", "9: expected: subsystem NAME: DESCRIPTION"},
        {"subsystem : nameless\n", "9: expected: subsystem NAME: DESCRIPTION"},
        // declared only after a member names it
        {"prop A : short  get  in sort\nsubsystem sort: later\n", "9: unknown subsystem sort for A"},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.Body);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "10: M has no subsystem" accepts a message that goes on with advice. A body that
        // parses gives "", which matches none of the prefixes and fails.
        EXPECT_EQ(error.rfind(c.Error, 0), 0u) << c.Body << "gave: " << error;
    }
}

TEST(MemberListTest, HelpLinesDescribeTheDeclarationRightAbove) {
    // The help line may be indented or not. A # inside the quotes belongs to the text, while the
    // one after the closing quote starts a comment, so the first help must keep its "#" and lose
    // "a comment".
    const MemberList list = Parse(std::string(Head) + "prop A : short  get put  in core\n"
                                                      "  help \"Reads # and writes A.\"  # a comment\n"
                                                      "method M()  in core\n"
                                                      "help \"Does M.\"\n"
                                                      "event E(&X: short)  in core\n"
                                                      "help \"Reports E.\"\n"
                                                      "enum tbE: tbX = 0, tbY = 1\n"
                                                      "help \"Which one.\"\n");
    EXPECT_EQ(list.properties[0].help, "Reads # and writes A.");
    EXPECT_EQ(list.methods[0].help, "Does M.");
    EXPECT_EQ(list.events[0].help, "Reports E.");
    EXPECT_EQ(list.enums[0].help, "Which one.");
    std::ostringstream idl;
    WriteIdl(list, idl);
    // The property has no dispid in the list, yet the IDL gives it id 1. Looking for the propput
    // form shows that the help text reaches the setter of a get and put property.
    EXPECT_NE(idl.str().find("[id(1), propput, helpstring(\"Reads # and writes A.\")] HRESULT A("),
              std::string::npos);
    EXPECT_NE(idl.str().find("typedef [helpstring(\"Which one.\")] enum {"), std::string::npos);
    std::ostringstream reference;
    WriteReference(list, reference);
    EXPECT_NE(reference.str().find("| `A` | short | get, put | 1 | Reads # and writes A. |"),
              std::string::npos);
    // E shows the number 1 just as A does, so events are not numbered on from the properties and
    // methods.
    EXPECT_NE(reference.str().find("| `E(&X: short)` | 1 | Reports E. |"), std::string::npos);

    // A member without help still parses; it is writing the reference that refuses it. The stream
    // is reused because its contents are not read again, so partly written output does no harm.
    const MemberList bare = Parse(std::string(Head) + "method M()  in core\n");
    EXPECT_THROW(WriteReference(bare, reference), std::runtime_error);

    const std::pair<const char*, const char*> errors[] = {
        {"help \"x\"\n", "9: help not right after a member, event or enumeration"},
        {"method M()  in core\n\nhelp \"x\"\n", "11: help not right after"},
        {"method M()  in core\nhelp \"x\"\nhelp \"y\"\n", "11: help not right after"},
        {"method M()  in core\nhelp x\n", "10: expected: help \"TEXT\""},
        {"method M()  in core\nhelp \"x\" y\n", "10: unexpected y after the help text"},
        {"method M()  in core\nhelp \"a [b]\"\n", "10: help text with a backslash, bracket or brace"},
    };
    // The body runs through the parser again for the failure text, so what is printed is the
    // message that was compared.
    for (const auto& [body, error] : errors)
        EXPECT_EQ(ErrorOf(body).rfind(error, 0), 0u) << body << "gave: " << ErrorOf(body);
}

TEST(MemberListTest, TheSubsystemStandsAmongTheOtherWords) {
    // The subsystem clause appears before "hidden", before "get", before "dispid" and after it, so
    // the words behind the type have no fixed order. The two-word type "unsigned char" checks that
    // the type ends where the accessor words begin, not at its first space.
    MemberList list = Parse(std::string(Head) + "prop A : unsigned char  get put&  in layout  hidden\n"
                                                "prop B : short  in render  get\n"
                                                "method M(x: short) : short  in core  dispid -552\n"
                                                "method N()  dispid 40  in render\n"
                                                "event E(&Cancel: VARIANT_BOOL)  in layout\n");
    ASSERT_EQ(list.properties.size(), 2u);
    EXPECT_EQ(list.properties[0].type, "unsigned char");
    // The "&" after put is recorded in this flag and must not end up in the type or the name.
    EXPECT_TRUE(list.properties[0].putByRef);
    EXPECT_TRUE(list.properties[0].hidden);
    EXPECT_EQ(list.properties[0].subsystem, "layout");
    EXPECT_TRUE(list.properties[1].get);
    EXPECT_EQ(list.properties[1].subsystem, "render");
    ASSERT_EQ(list.methods.size(), 2u);
    // A negative dispid keeps its sign, and the subsystem written before it is still found.
    EXPECT_EQ(list.methods[0].dispid, -552);
    EXPECT_EQ(list.methods[0].subsystem, "core");
    EXPECT_EQ(list.methods[1].dispid, 40);
    EXPECT_EQ(list.methods[1].subsystem, "render");
    ASSERT_EQ(list.events.size(), 1u);
    EXPECT_EQ(list.events[0].subsystem, "layout");
    // The three subsystems come from Head; naming them in members adds none.
    EXPECT_EQ(list.subsystems.size(), 3u);
    EXPECT_EQ(list.subsystems[1].description, "the layout");
}

// Members of several subsystems interleaved, as the interface's order has them.
const char* const Interleaved = "subsystem sort: named by no member\n"
                                "prop B : short  get put  in render\n"
                                "prop A : short  get  in layout\n"
                                "prop C : short  put  in render\n"
                                "method M()  in layout\n"
                                "method N() : short  in core\n"
                                "event Moved(Row: short)  in layout\n"
                                "event Shown()  in core\n";

// The names written right after each occurrence of prefix and followed by "(".
std::vector<std::string> NamesAfter(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    // The search resumes one character after the last match, not after the name, so a name that
    // was rejected does not hide a later occurrence.
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        std::size_t end = at + prefix.size();
        // The cast is needed because isalnum is undefined for negative char values other than EOF.
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        // Demands at least one name character and an opening bracket right behind it, which drops
        // uses of the prefix that are no call or declaration. In "virtual HRESULT get_B(" the
        // prefix ends at 16 and the name at 21, so the five characters "get_B" are taken.
        if (end > at + prefix.size() && end < text.size() && text[end] == '(')
            found.push_back(text.substr(at + prefix.size(), end - at - prefix.size()));
    }
    return found;
}

TEST(MemberListTest, DeclarationsGroupBySubsystemTheInterfaceKeepsTheListOrder) {
    // Interleaved goes back and forth between the subsystems and mentions core last, while Head
    // declares core first. Grouped order and list order therefore differ, and mixing them up would
    // show. It also declares "sort", which has no members.
    MemberList list = Parse(std::string(Head) + Interleaved);
    std::ostringstream members, interface, dispatch, idl;
    WriteMemberDeclarations(list, members);
    WriteInterface(list, interface);
    WriteDispatch(list, dispatch);
    WriteIdl(list, idl);

    // Groups in the order of their declaration, members in list order within one, each group's
    // event raisers after its members; a subsystem without members gets no heading.
    std::string text = members.str();
    // The comparison starts at the first blank line, so whatever the writer puts before it is left
    // open, while everything from there to the end must match exactly. A getter comes before the
    // setter of the same property, and the event parameter Row is written as "row".
    EXPECT_EQ(text.substr(text.find("\n\n")), "\n\n"
                                              "// --- core/: the core\n"
                                              "short N();\n"
                                              "void RaiseShown();\n"
                                              "\n"
                                              "// --- layout/: the layout\n"
                                              "short get_A();\n"
                                              "void M();\n"
                                              "void RaiseMoved(short row);\n"
                                              "\n"
                                              "// --- render/: the render\n"
                                              "short get_B();\n"
                                              "void put_B(short newVal);\n"
                                              "void put_C(short newVal);\n");

    // One entry for each accessor: B has two, A and C one each, followed by the methods. The
    // events Moved and Shown must not appear in either output.
    const std::vector<std::string> listOrder = {"get_B", "put_B", "get_A", "put_C", "M", "N"};
    EXPECT_EQ(NamesAfter(interface.str(), "virtual HRESULT "), listOrder);
    EXPECT_EQ(NamesAfter(dispatch.str(), "control."), listOrder);
    // The IDL names both accessors of a property after the property itself, so B is expected twice
    // where the other outputs have get_B and put_B.
    EXPECT_EQ(NamesAfter(idl.str(), "HRESULT "), (std::vector<std::string>{"B", "B", "A", "C", "M", "N"}));
}

} // namespace
} // namespace membergen

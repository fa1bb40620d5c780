// membergen: generates the automation surface of a class from its member list.
//   membergen LIST.tbi [--idl FILE] [--interface FILE] [--members FILE] [--dual FILE] [--dispatch FILE]
//             [--events FILE] [--reference FILE]
#include "writers.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// Parses the list once, then runs one writer for each pair of option and file, in command line
// order. Status 2 stands for a usage or file problem, 1 for a list that the parser or the
// reference writer rejects.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: membergen LIST.tbi "
                     "[--idl|--interface|--members|--dual|--dispatch|--events|--reference FILE]...\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "membergen: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    membergen::MemberList list;
    try {
        list = membergen::Parse(text.str());
    } catch (const std::exception& e) {
        // No space after the colon: a message that starts with its line number then reads
        // LIST.tbi:12: message.
        std::cerr << argv[1] << ":" << e.what() << "\n";
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        // Opening empties an existing file, so two options in one run must not name the same file.
        std::ofstream out(argv[i + 1]);
        if (!out) {
            std::cerr << "membergen: cannot write " << argv[i + 1] << "\n";
            return 2;
        }
        if (option == "--idl")
            membergen::WriteIdl(list, out);
        else if (option == "--interface")
            membergen::WriteInterface(list, out);
        else if (option == "--members")
            membergen::WriteMemberDeclarations(list, out);
        else if (option == "--dual")
            membergen::WriteDual(list, out);
        else if (option == "--dispatch")
            membergen::WriteDispatch(list, out);
        else if (option == "--events")
            membergen::WriteEvents(list, out);
        else if (option == "--reference") {
            // The parser accepts a member without help text but this writer throws on it, so the
            // run can fail here after earlier pairs have already been written.
            try {
                membergen::WriteReference(list, out);
            } catch (const std::exception& e) {
                std::cerr << argv[1] << ": " << e.what() << "\n";
                return 1;
            }
        } else {
            std::cerr << "membergen: unknown option " << option << "\n";
            return 2;
        }
    }
    return 0;
}

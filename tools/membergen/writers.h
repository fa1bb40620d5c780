// The outputs generated from a member list.
#pragma once

#include "member_list.h"

#include <iosfwd>

namespace membergen {

void WriteIdl(const MemberList& list, std::ostream& out);
void WriteInterface(const MemberList& list, std::ostream& out);
void WriteMemberDeclarations(const MemberList& list, std::ostream& out);
void WriteDual(const MemberList& list, std::ostream& out);
void WriteDispatch(const MemberList& list, std::ostream& out);
void WriteEvents(const MemberList& list, std::ostream& out);
// The member reference in Markdown; raises std::runtime_error for a member without help text.
void WriteReference(const MemberList& list, std::ostream& out);

} // namespace membergen

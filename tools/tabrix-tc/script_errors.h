// Runtime errors of the script language itself, and the translation of what IDispatch::Invoke
// returns into the error a script sees.
#pragma once

#include "tabrix/automation/dispatch.h"
#include "tabrix/automation/error.h"

namespace tabrix::tc {

namespace ScriptErr {
inline constexpr int DivisionByZero = 11;
inline constexpr int ObjectNotSet = 91;
inline constexpr int ReadOnly = 383;  // a put on a member that has only a get
inline constexpr int WriteOnly = 394; // a get of a member that has only a put
inline constexpr int ObjectRequired = 424;
inline constexpr int NoSuchMember = 438;
inline constexpr int ArgumentNotOptional = 449;
inline constexpr int WrongArguments = 450;
inline constexpr int VariableUndefined = 500;
} // namespace ScriptErr

// A runtime error with the language's description for its number.
AutomationError ScriptError(int number);

// The error behind a failed Invoke: the exception it reported, or one made from its HRESULT.
AutomationError InvokeError(HRESULT hr, const EXCEPINFO& info);

} // namespace tabrix::tc

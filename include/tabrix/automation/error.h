// The automation error: what a member raises and what hosts receive as an HRESULT.
#pragma once

#include <stdexcept>
#include <string>

#include "tabrix/automation/types.h"

namespace tabrix {

// Runtime error numbers of the automation runtime.
namespace Err {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int PathFileAccess = 75;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int InvalidFileFormat = 321;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int KeyAlreadyAssociated = 457;
inline constexpr int InvalidPicture = 481;
} // namespace Err

// The standard description of a runtime error number ("Overflow"); "Application-defined or
// object-defined error" for numbers without one.
const char* ErrorDescription(int number);

class AutomationError : public std::runtime_error {
public:
    // A runtime error: HRESULT 0x800A0000 + number, the standard description unless given.
    explicit AutomationError(int number);
    AutomationError(int number, std::string description);
    // An error that is an HRESULT of its own (E_NOTIMPL, DISP_E_MEMBERNOTFOUND, ...).
    static AutomationError FromHResult(HRESULT hr, std::string description);

    // The number a script sees: the low word for runtime errors (facility 0x0A), otherwise the
    // HRESULT itself as a signed number.
    int Number() const { return number_; }
    const std::string& Description() const { return description_; }
    HRESULT Result() const { return hresult_; }

private:
    AutomationError(HRESULT hr, int number, std::string description);
    HRESULT hresult_;
    int number_;
    std::string description_;
};

// HRESULT of a runtime error number.
constexpr HRESULT RuntimeErrorResult(int number) {
    return static_cast<HRESULT>(0x800A0000u + static_cast<std::uint32_t>(number));
}

// The thread's error information: an interface method that fails with an AutomationError
// records it here before returning its HRESULT, so that a caller going through the early-bound
// interface can raise the same error again with its description.
void SetErrorInfo(const AutomationError& error);
// The recorded error if it carries hr (and clears it); otherwise an error made from hr alone.
AutomationError TakeErrorInfo(HRESULT hr);

[[noreturn]] void Raise(int number);
[[noreturn]] void RaiseNotImplemented();

} // namespace tabrix

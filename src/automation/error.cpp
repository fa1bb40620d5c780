/*
 * Builds the exception that carries both a runtime error number and an HRESULT, and passes it
 * across calls that can only return an HRESULT. SetErrorInfo records the full error for the
 * current thread, and TakeErrorInfo turns a returned HRESULT back into an error, using that record
 * if it matches.
 */
#include "tabrix/automation/error.h"

#include <optional>

namespace tabrix {

const char* ErrorDescription(int number) {
    switch (number) {
    case Err::InvalidProcedureCall: return "Invalid procedure call or argument";
    case Err::Overflow: return "Overflow";
    case Err::OutOfMemory: return "Out of memory";
    case Err::SubscriptOutOfRange: return "Subscript out of range";
    case Err::TypeMismatch: return "Type mismatch";
    case Err::FileNotFound: return "File not found";
    case Err::PathFileAccess: return "Path/File access error";
    case Err::InvalidUseOfNull: return "Invalid use of Null";
    case Err::InvalidFileFormat:
        return "Invalid file format";
    case Err::InvalidPropertyValue: return "Invalid property value";
    case Err::KeyAlreadyAssociated: return "This key is already associated with an element of this collection";
    case Err::InvalidPicture: return "Invalid picture";
    default: return "Application-defined or object-defined error";
    }
}

// The base class is initialised before the members, so it copies description before description_
// moves it away.
AutomationError::AutomationError(HRESULT hr, int number, std::string description)
    : std::runtime_error(description), hresult_(hr), number_(number), description_(std::move(description)) {}

AutomationError::AutomationError(int number) : AutomationError(number, ErrorDescription(number)) {}

AutomationError::AutomationError(int number, std::string description)
    : AutomationError(RuntimeErrorResult(number), number, std::move(description)) {}

AutomationError AutomationError::FromHResult(HRESULT hr, std::string description) {
    auto code = static_cast<std::uint32_t>(hr);
    // Results of the form 0x800Annnn carry a runtime error number in the low 16 bits: 0x800A000D
    // becomes number 13. Any other HRESULT serves as its own number.
    if ((code & 0xFFFF0000u) == 0x800A0000u) return AutomationError(static_cast<int>(code & 0xFFFFu), std::move(description));
    return AutomationError(hr, hr, std::move(description));
}

namespace {
thread_local std::optional<AutomationError> lastError;
} // namespace

void SetErrorInfo(const AutomationError& error) { lastError = error; }

AutomationError TakeErrorInfo(HRESULT hr) {
    std::optional<AutomationError> recorded = std::move(lastError);
    // A moved-from optional still holds a value, so it must be reset. The record goes even when hr
    // does not match, so that it cannot attach itself to a later failure.
    lastError.reset();
    if (recorded && recorded->Result() == hr) return *recorded;
    // Handled here and not by FromHResult, so that the description comes from the number.
    if ((static_cast<std::uint32_t>(hr) & 0xFFFF0000u) == 0x800A0000u)
        return AutomationError(static_cast<int>(static_cast<std::uint32_t>(hr) & 0xFFFFu));
    return AutomationError::FromHResult(hr, hr == E_NOTIMPL ? "Not implemented" : "Automation error");
}

void Raise(int number) { throw AutomationError(number); }

void RaiseNotImplemented() { throw AutomationError::FromHResult(E_NOTIMPL, "Not implemented"); }

} // namespace tabrix

/*
 * Turns failed script operations into AutomationError values. ScriptError pairs a language error
 * number with its text, and InvokeError picks the error for a failed HRESULT, going through
 * ScriptError where the language has its own number for that failure. Both just build and return
 * the error; raising it is left to the caller.
 */
#include "script_errors.h"

namespace tabrix::tc {

AutomationError ScriptError(int number) {
    switch (number) {
    case ScriptErr::DivisionByZero: return AutomationError(number, "Division by zero");
    case ScriptErr::ObjectNotSet: return AutomationError(number, "Object variable not set");
    case ScriptErr::ObjectRequired: return AutomationError(number, "Object required");
    case ScriptErr::NoSuchMember: return AutomationError(number, "Object doesn't support this property or method");
    case ScriptErr::ArgumentNotOptional: return AutomationError(number, "Argument not optional");
    case ScriptErr::WrongArguments:
        return AutomationError(number, "Wrong number of arguments or invalid property assignment");
    case ScriptErr::VariableUndefined: return AutomationError(number, "Variable is undefined");
    // Numbers without a case here, such as ReadOnly (383), are passed on without a text from this
    // function.
    default: return AutomationError(number);
    }
}

AutomationError InvokeError(HRESULT hr, const EXCEPINFO& info) {
    switch (hr) {
    case DISP_E_EXCEPTION:
        // Scode decides which field counts: when it is merely the encoded form of Number, the
        // script sees that number, otherwise the HRESULT itself is kept.
        if (info.Scode == RuntimeErrorResult(info.Number)) return AutomationError(info.Number, info.Description);
        return AutomationError::FromHResult(info.Scode, info.Description);
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME: return ScriptError(ScriptErr::NoSuchMember);
    case DISP_E_BADPARAMCOUNT: return ScriptError(ScriptErr::WrongArguments);
    case DISP_E_PARAMNOTOPTIONAL: return ScriptError(ScriptErr::ArgumentNotOptional);
    case DISP_E_TYPEMISMATCH: return AutomationError(Err::TypeMismatch);
    case DISP_E_OVERFLOW: return AutomationError(Err::Overflow);
    case E_NOTIMPL: return AutomationError::FromHResult(hr, "Not implemented");
    case E_OUTOFMEMORY: return AutomationError(Err::OutOfMemory);
    case E_INVALIDARG: return AutomationError(Err::InvalidProcedureCall);
    default: return AutomationError::FromHResult(hr, "Automation error");
    }
}

} // namespace tabrix::tc

#include "Forms.h"

#include "SysUtils.h"

void DispatchEvent(const std::function<void()>& Handler) {
    if (!Handler)
        return;
    try {
        Handler();
    } catch (const EAbort&) {
        // The silent cancel: a dropped keystroke or an ended action, never reported.
    } catch (const std::exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception("Unknown error"));
    }
}

std::string TApplication::ErrorBoxText(const std::string& Message) {
    return WithDisplayFullStop(Message);
}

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
    // The platform's rule: a full stop is added unless the text is empty or already ends in a
    // character whose code is at most that of the full stop (".", blank, "!", ")", "-", ...).
    // A UTF-8 sequence ends in a byte above 127, so a non-ASCII last letter gets one too.
    if (Message.empty() || static_cast<unsigned char>(Message.back()) <= '.')
        return Message;
    return Message + ".";
}

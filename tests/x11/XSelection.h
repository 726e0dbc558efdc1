#pragma once
// Another program's clipboard: it owns an X selection (CLIPBOARD or PRIMARY) with a UTF-8 text
// and hands the text to whoever asks, as a text editor does after Copy, from a thread of its
// own, until it is destroyed.

#include <atomic>
#include <string>
#include <thread>

struct _XDisplay;

class TXSelection {
public:
    TXSelection(const char* selection, std::string text);
    ~TXSelection();
    TXSelection(const TXSelection&) = delete;
    TXSelection& operator=(const TXSelection&) = delete;

private:
    void Serve();
    const std::string FText;
    _XDisplay* FDisplay;
    unsigned long FWindow = 0;
    std::atomic<bool> FStop{false};
    std::thread FServer;
};

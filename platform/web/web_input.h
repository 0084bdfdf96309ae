// The page's input (input.js): touches as the first and second touch, the mouse, the back key
// (Escape or the browser's back gesture) and Enter. During play the events feed the shared pointer
// tracker; while a dialog is open they are taken one by one.
#pragma once
#include "platform/headless/pointer_tracker.h"
#include <cstdint>
#include <vector>

namespace kv::web {

class PageInput {
  public:
    // The kinds as input.js numbers them.
    enum class Kind {
        Down = 1,
        Move = 2,
        Up = 3,
        Back = 4,
        LetGo = 5,
        BackDown = 6,
        EnterDown = 7,
        EnterUp = 8
    };
    struct Event {
        Kind kind = Kind::Move;
        std::int64_t finger = 0; // kMouse for the mouse
        double x = 0, y = 0;     // display space
    };
    static constexpr std::int64_t kMouse = -1;

    // Listens to the page; once, before the first tick.
    void start();
    // Takes the next waiting event; false when none waits.
    bool take(Event& e);
    // Feeds every waiting event to the pointer tracker.
    void pump();
    headless::PointerTracker& pointers() { return pointers_; }

  private:
    void feed(const Event& e);
    headless::PointerTracker pointers_;
    std::vector<Event> waiting_;
    std::size_t next_ = 0;
    bool started_ = false;
};

} // namespace kv::web

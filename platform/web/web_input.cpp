// The page's input, taken from input.js's queue.
#include "platform/web/web_input.h"

extern "C" {
void kv_web_input_start();
// `capacity` counts events, not doubles: each event fills four doubles in the order kind, finger,
// x, y.
int kv_web_input_take(double* out, int capacity);
}

namespace kv::web {

namespace {

constexpr int kBatch = 64;

} // namespace

void PageInput::start() {
    // A second call does nothing, so the page is asked to listen only once.
    if (started_) return;
    started_ = true;
    kv_web_input_start();
}

bool PageInput::take(Event& e) {
    // The page is asked again only when the last batch is used up, so events come out in the order
    // they were queued.
    if (next_ == waiting_.size()) {
        double raw[4 * kBatch];
        const int n = kv_web_input_take(raw, kBatch);
        waiting_.clear();
        next_ = 0;
        for (int i = 0; i < n; ++i) {
            // Event i starts at raw[4 * i]: the third one (i = 2) is read from raw[8] to raw[11].
            const double* r = raw + 4 * i;
            waiting_.push_back(
                {static_cast<Kind>(static_cast<int>(r[0])), static_cast<std::int64_t>(r[1]), r[2], r[3]});
        }
        // Both `next_` and the size are 0 here, so the next call asks the page again.
        if (waiting_.empty()) return false;
    }
    e = waiting_[next_++];
    return true;
}

void PageInput::feed(const Event& e) {
    const bool mouse = e.finger == kMouse;
    switch (e.kind) {
    case Kind::Down:
        if (mouse)
            pointers_.mouseDown(e.x, e.y);
        else
            pointers_.fingerDown(e.finger, e.x, e.y);
        break;
    case Kind::Move:
        if (mouse)
            pointers_.mouseMove(e.x, e.y);
        else
            pointers_.fingerMove(e.finger, e.x, e.y);
        break;
    case Kind::Up:
        if (mouse)
            pointers_.mouseUp(e.x, e.y);
        else
            pointers_.fingerUp(e.finger, e.x, e.y);
        break;
    case Kind::Back:
        pointers_.backKey();
        break;
    case Kind::LetGo:
        pointers_.releaseAll();
        break;
    case Kind::BackDown:
    case Kind::EnterDown:
    case Kind::EnterUp:
        break; // only dialogs listen to these
    }
}

void PageInput::pump() {
    // `take` refills itself, so this empties the queue even when more than kBatch events wait.
    Event e;
    while (take(e)) feed(e);
}

} // namespace kv::web

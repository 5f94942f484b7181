#pragma once
// Charges made in a row with nothing else charging or reading the clock
// between them, except right after a flush(): those that reach no sync point
// wait and are charged together, which passes the same sync points as
// charging them one by one.
#include <cstdint>

class ChargeBatch {
public:
    // Adds `ps` to the waiting charge if together they reach no sync point;
    // otherwise adds nothing and returns false.
    bool addQuiet(std::int64_t ps) {
        if (room_ps_ < 0) room_ps_ = roomToSync();
        if (waiting_ps_ + ps >= room_ps_) return false;
        waiting_ps_ += ps;
        return true;
    }
    // One charge as it would be made: it waits with the others, or, if it
    // reaches a sync point, is made right after them.
    void charge(std::int64_t ps) {
        if (!addQuiet(ps)) chargeAfterFlush(ps);
    }
    // Charges what waits; before anything else charges or reads the clock.
    void flush();
    // What waits reaches no sync point, so charging it cannot call the host:
    // an exception that leaves the frame (a run-time error of the show) finds
    // the clock where charging one by one would have left it.
    ~ChargeBatch() { flush(); }

private:
    static std::int64_t roomToSync();
    void chargeAfterFlush(std::int64_t ps);

    std::int64_t waiting_ps_ = 0;
    std::int64_t room_ps_ = -1;  // from the clock's time to its next sync point; -1 after a flush
};

#pragma once

#include "ReplyBody.h"
#include "ScreenLifetime.h"
#include "StationListReply.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QObject;

// Decodes a station-list reply and stores a usable list away from the main thread, so that a
// large list never stalls the screen. The client hands over the whole body (still in pieces when
// its length was not announced: joined by the decoding thread) and hears back on the main thread.
// The client holds it only weakly: a reply that completes after it is gone reaches nobody.
class StationListProcessing : public ScreenLifetime {
public:
    virtual ~StationListProcessing() = default;

    // Called once on the main thread, in the thread of `context`, with the decoded reply; a
    // usable reply's list has been stored whole by then, or not at all when the store refused it.
    // The reply holds no records of the list (the store has it) but their count. Dropped when
    // `context` is gone first.
    using Done = std::function<void(std::shared_ptr<const StationListReply>)>;
    virtual void process(ReplyBody body, QObject* context, Done done) = 0;
};

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <deque>

class QIODevice;

// The body of one reply as it arrives. A body whose length was announced is read straight into
// one buffer made for it, with the room the station list's reader looks at past its end, so each
// byte is copied once. One without a length is kept in the pieces it arrived in and joined once,
// when it is whole, by whoever reads it first (the station list's worker for the station list),
// so that it never grows by copies of itself on the thread that receives it.
class ReplyBody {
public:
    ReplyBody() = default;
    // A body received whole already, handed on as it is (implicitly, so that a caller holding
    // the bytes hands them where a reply's body goes).
    ReplyBody(QByteArray whole);
    ReplyBody(const ReplyBody&) = default;
    ReplyBody& operator=(const ReplyBody&) = default;
    // Leaves `other` empty.
    ReplyBody(ReplyBody&& other) noexcept;
    ReplyBody& operator=(ReplyBody&& other) noexcept;
    ~ReplyBody() = default;

    // Room for a body of `announced` bytes. Received bytes past it are kept too, as pieces.
    void expect(qint64 announced);
    // Reads everything `device` holds now.
    void readFrom(QIODevice& device);
    // Lets go of everything received and of the room made.
    void clear();

    qint64 size() const { return _size; }

    // The whole body in one buffer, joined the first time it is asked for; also as a view, for
    // the decoders that read one.
    const QByteArray& bytes() const;
    operator QByteArrayView() const { return bytes(); }
    // The same buffer, handed over; this body is empty afterwards.
    QByteArray take();

private:
    // Joined into `_whole` on first use, which a const reader may do too.
    mutable QByteArray _whole;
    mutable std::deque<QByteArray> _pieces;
    qint64 _size = 0;
    // The length the room was made for; 0 when none was announced.
    qint64 _announced = 0;
};

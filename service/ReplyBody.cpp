#include "ReplyBody.h"

#include "StationListReply.h"

#include <QIODevice>

#include <utility>

ReplyBody::ReplyBody(QByteArray whole) : _whole(std::move(whole)), _size(_whole.size()) {}

ReplyBody::ReplyBody(ReplyBody&& other) noexcept
    : _whole(std::move(other._whole)), _pieces(std::move(other._pieces)),
      _size(std::exchange(other._size, 0)), _announced(std::exchange(other._announced, 0)) {}

ReplyBody& ReplyBody::operator=(ReplyBody&& other) noexcept {
    _whole = std::move(other._whole);
    _pieces = std::move(other._pieces);
    _size = std::exchange(other._size, 0);
    _announced = std::exchange(other._announced, 0);
    return *this;
}

void ReplyBody::expect(qint64 announced) {
    if (_size == 0 && announced > 0) {
        _whole = QByteArray();
        reserveForReading(_whole, announced);
        _announced = announced;
    }
}

void ReplyBody::readFrom(QIODevice& device) {
    const qint64 available = device.bytesAvailable();
    if (available <= 0) {
        return;
    }
    const qsizetype held = _whole.size();
    if (_pieces.empty() && held + available <= _announced) {
        // Into the room made for the body: no buffer of its own for this piece, and the reader's
        // room after the body stays free.
        _whole.resize(held + available);
        const qint64 read = device.read(_whole.data() + held, available);
        _whole.resize(held + (read > 0 ? read : 0));
        _size = _whole.size();
        return;
    }
    if (!_whole.isEmpty()) {
        _pieces.push_back(std::exchange(_whole, QByteArray()));
    }
    _pieces.push_back(device.readAll());
    _size += _pieces.back().size();
}

void ReplyBody::clear() {
    _whole = QByteArray();
    _pieces.clear();
    _size = 0;
    _announced = 0;
}

const QByteArray& ReplyBody::bytes() const {
    if (_pieces.empty()) {
        return _whole;
    }
    QByteArray joined;
    // With the reader's room, so that a station list is read where it lies.
    reserveForReading(joined, _size);
    joined.append(_whole);
    _whole = QByteArray();
    // Each piece goes as soon as it is copied: the body is held about once, not twice.
    while (!_pieces.empty()) {
        joined.append(_pieces.front());
        _pieces.pop_front();
    }
    _whole = std::move(joined);
    return _whole;
}

QByteArray ReplyBody::take() {
    bytes();
    _size = 0;
    _announced = 0;
    return std::exchange(_whole, QByteArray());
}

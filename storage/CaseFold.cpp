#include "CaseFold.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

constexpr char32_t lastCodePoint = 0x10FFFF;
constexpr std::size_t pageSize = 256;
constexpr std::size_t pageCount = (lastCodePoint + 1) / pageSize;

using Page = std::array<FoldedChar, pageSize>;

// Readers take a built page without a lock; building one is rare and serialised.
std::array<std::atomic<const Page*>, pageCount> builtPages{};
std::array<std::unique_ptr<Page>, pageCount> ownedPages;
std::mutex buildMutex;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

FoldedChar computeFold(char32_t c) {
    const FoldedChar unchanged{{c, 0, 0}, 1};
    if (isSurrogate(c)) {
        return unchanged;
    }
    const QString folded = QString::fromUcs4(&c, 1).toUpper().toLower();
    const QList<uint> codePoints = folded.toUcs4();
    if (codePoints.isEmpty() || codePoints.size() > 3) {
        return unchanged;
    }
    FoldedChar result;
    for (uint codePoint : codePoints) {
        result.codePoints[result.size++] = static_cast<char32_t>(codePoint);
    }
    return result;
}

const Page& page(std::size_t index) {
    if (const Page* built = builtPages[index].load(std::memory_order_acquire)) {
        return *built;
    }
    std::lock_guard lock(buildMutex);
    if (!ownedPages[index]) {
        auto fresh = std::make_unique<Page>();
        const char32_t first = static_cast<char32_t>(index * pageSize);
        for (std::size_t offset = 0; offset < pageSize; ++offset) {
            (*fresh)[offset] = computeFold(first + static_cast<char32_t>(offset));
        }
        ownedPages[index] = std::move(fresh);
        builtPages[index].store(ownedPages[index].get(), std::memory_order_release);
    }
    return *ownedPages[index];
}

} // namespace

FoldedChar foldNonAscii(char32_t c) {
    if (c > lastCodePoint) {
        return FoldedChar{{c, 0, 0}, 1};
    }
    return page(c / pageSize)[c % pageSize];
}

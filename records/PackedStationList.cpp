#include "PackedStationList.h"

PackedStationList::Texts PackedStationList::station(std::size_t index) const {
    Texts texts;
    std::size_t begin = index == 0 ? 0 : _ends[index * 4 - 1];
    for (std::size_t field = 0; field < 4; ++field) {
        const std::size_t end = _ends[index * 4 + field];
        texts[field] = std::string_view(_texts.data() + begin, end - begin);
        begin = end;
    }
    return texts;
}

void PackedStationList::append(const Texts& texts) {
    for (const std::string_view text : texts) {
        _texts.insert(_texts.end(), text.begin(), text.end());
        _ends.push_back(_texts.size());
    }
}

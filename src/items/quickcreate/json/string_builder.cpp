/*
 * Builds and edits a long UTF-16 text inside one buffer that is larger than the text. Only the
 * first length_ characters count; what lies behind them is spare room with no meaning. Each edit
 * that adds text calls Grow first, then copies into the buffer and only then changes length_, so a
 * growth that raises leaves the text as it was. A text that points into the buffer itself is
 * copied beforehand, since growing may move the storage under it.
 */
#include "items/quickcreate/json/string_builder.h"

#include <QString>

#include <functional>
#include <limits>

#include "platform/vb/error.h"

namespace items::quickcreate {
namespace {

constexpr long kFueraDeRango = 9;
// Two bytes each make 2,147,483,646, one below the largest signed 32-bit number.
constexpr int64_t kMaxChunk = 1073741823;  // characters whose byte count still fits 32 bits

[[noreturn]] void FueraDeRango() { throw vb::Error(kFueraDeRango, "Subscript out of range"); }
[[noreturn]] void Desborde() { throw vb::Error(vb::err::kOverflow, "Overflow"); }

}  // namespace

void cStringBuilder::ChunkSize(int32_t iChunkSize) {
    if (iChunkSize < 1) throw vb::Error(vb::err::kInvalidProcedureCall, "Invalid procedure call or argument");
    if (iChunkSize > kMaxChunk) Desborde();
    chunk_ = iChunkSize;
}

void cStringBuilder::Grow(std::size_t n) {
    // The shortfall is rounded up to whole chunks, in 64 bits so the sums cannot overflow. With
    // length 8000, capacity 8192 and n = 500, 308 are missing, so one chunk is added and the
    // capacity becomes 16384.
    const int64_t falta = static_cast<int64_t>(length_) + static_cast<int64_t>(n) - Capacity();
    if (falta <= 0) return;
    const int64_t chunks = (falta + chunk_ - 1) / chunk_;
    const int64_t nueva = Capacity() + chunks * chunk_;
    if (nueva > std::numeric_limits<int32_t>::max()) Desborde();
    buffer_.resize(static_cast<std::size_t>(nueva), u' ');
}

void cStringBuilder::TheString(std::u16string_view sThis) {
    if (sThis.empty()) {
        Clear();
        return;
    }
    if (Propio(sThis)) return TheString(std::u16string(sThis));
    const int32_t previo = length_;
    // The old text is being replaced, so Grow must measure the new one from 0 and not behind the
    // old one. The length is put back if Grow raises.
    length_ = 0;
    try {
        Grow(sThis.size());
    } catch (...) {
        length_ = previo;
        throw;
    }
    sThis.copy(buffer_.data(), sThis.size());
    length_ = static_cast<int32_t>(sThis.size());
}

void cStringBuilder::Clear() {
    buffer_.clear();
    buffer_.shrink_to_fit();
    length_ = 0;
}

bool cStringBuilder::Propio(std::u16string_view s) const {
    const char16_t* b = buffer_.data();
    // std::less gives an order even for pointers into unrelated storage, which the plain operators
    // do not promise.
    return !s.empty() && std::less_equal<>()(b, s.data()) && std::less<>()(s.data(), b + buffer_.size());
}

void cStringBuilder::Append(std::u16string_view sThis) {
    if (sThis.empty()) return;
    if (Propio(sThis)) return Append(std::u16string(sThis));
    Grow(sThis.size());
    sThis.copy(buffer_.data() + length_, sThis.size());
    length_ += static_cast<int32_t>(sThis.size());
}

void cStringBuilder::Append(char16_t c) {
    Grow(1);
    buffer_[static_cast<std::size_t>(length_++)] = c;
}

void cStringBuilder::AppendNL(std::u16string_view sThis) {
    Append(sThis);
    Append(u"\r\n");
}

void cStringBuilder::Insert(int32_t iIndex, std::u16string_view sThis) {
    // Checked before the empty text is, so a bad index raises even when there is nothing to
    // insert.
    if (iIndex < 0 || iIndex > length_) FueraDeRango();
    if (sThis.empty()) return;
    if (Propio(sThis)) return Insert(iIndex, std::u16string(sThis));
    Grow(sThis.size());
    const std::size_t i = static_cast<std::size_t>(iIndex);
    // Opens the gap with move, not copy, because source and target may overlap. Inserting "XY" at
    // 1 in "abcd" shifts "bcd" from 1 to 3, giving "aXYbcd".
    std::char_traits<char16_t>::move(buffer_.data() + i + sThis.size(), buffer_.data() + i,
                                     static_cast<std::size_t>(length_) - i);
    sThis.copy(buffer_.data() + i, sThis.size());
    length_ += static_cast<int32_t>(sThis.size());
}

void cStringBuilder::Remove(int32_t iIndex, int32_t lLen) {
    // The sum is made in 64 bits, as two large 32-bit values could overflow and slip past the
    // test.
    if (iIndex < 0 || lLen < 0 || iIndex > length_ || static_cast<int64_t>(iIndex) + lLen > length_) FueraDeRango();
    const std::size_t i = static_cast<std::size_t>(iIndex);
    const std::size_t n = static_cast<std::size_t>(lLen);
    const std::size_t resto = static_cast<std::size_t>(length_) - i - n;
    std::char_traits<char16_t>::move(buffer_.data() + i, buffer_.data() + i + n, resto);
    length_ -= lLen;
}

int32_t cStringBuilder::Find(std::u16string_view sToFind, int32_t lStartIndex, int32_t compare) const {
    // Turns the 1-based start into an offset: 3 becomes 2. A start behind the text, or an empty
    // builder, gives 0 even when the text sought is empty.
    const qsizetype desde = lStartIndex <= 0 ? 0 : lStartIndex - 1;
    if (desde >= length_) return 0;
    const std::u16string_view texto = View();
    qsizetype p;
    if (compare == 1) {
        const QStringView t(texto.data(), static_cast<qsizetype>(texto.size()));
        const QStringView b(sToFind.data(), static_cast<qsizetype>(sToFind.size()));
        p = t.indexOf(b, desde, Qt::CaseInsensitive);
    } else {
        const std::size_t r = texto.find(sToFind, static_cast<std::size_t>(desde));
        p = r == std::u16string_view::npos ? -1 : static_cast<qsizetype>(r);
    }
    return p < 0 ? 0 : static_cast<int32_t>(p + 1);
}

void cStringBuilder::HeapMinimize() {
    // Stops while some room is left, so the text is never cut. With length 100, chunk 8192 and
    // capacity 24576, two chunks go and 8192 stays.
    int32_t capacidad = Capacity();
    while (capacidad - length_ > chunk_) capacidad -= chunk_;
    if (capacidad != Capacity()) {
        buffer_.resize(static_cast<std::size_t>(capacidad));
        buffer_.shrink_to_fit();
    }
}

}  // namespace items::quickcreate

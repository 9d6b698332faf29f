// cStringBuilder: a long UTF-16 text built piece by piece in one buffer that
// grows by whole chunks (8192 characters unless changed), the length in use
// kept apart from the buffer's size. New room is filled with blanks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace items::quickcreate {

class cStringBuilder {
public:
    int32_t Length() const { return length_; }
    int32_t Capacity() const { return static_cast<int32_t>(buffer_.size()); }
    int32_t ChunkSize() const { return chunk_; }
    // The step of the next growths; below 1 raises error 5, above
    // 1,073,741,823 characters error 6 (Overflow). The buffer is not touched.
    void ChunkSize(int32_t iChunkSize);

    // The text in use.
    std::u16string toString() const { return buffer_.substr(0, static_cast<std::size_t>(length_)); }
    std::u16string_view View() const { return std::u16string_view(buffer_).substr(0, static_cast<std::size_t>(length_)); }
    // Replaces the whole text; the empty text clears the builder. The capacity
    // only grows (by whole chunks).
    void TheString(std::u16string_view sThis);
    // Empty buffer, length 0, capacity 0.
    void Clear();

    void Append(std::u16string_view sThis);
    void AppendByVal(std::u16string sThis) { Append(sThis); }
    void Append(char16_t c);
    // Append(sThis) and then CR LF.
    void AppendNL(std::u16string_view sThis);

    // Inserts at iIndex (0 is before the first character; Length() appends).
    // Outside 0..Length() raises error 9 and changes nothing.
    void Insert(int32_t iIndex, std::u16string_view sThis);
    void InsertByVal(int32_t iIndex, std::u16string sThis) { Insert(iIndex, sThis); }
    // Removes lLen characters from iIndex (0-based). Negative values or a span
    // past the text raise error 9 and change nothing. The capacity stays.
    void Remove(int32_t iIndex, int32_t lLen);

    // 1-based position of the first occurrence of sToFind that lies within the
    // text in use, searching from the 1-based lStartIndex (the first character
    // when 0 or less); 0 when there is none. compare 0: exact; 1: letters
    // compared without regard to case.
    int32_t Find(std::u16string_view sToFind, int32_t lStartIndex = 0, int32_t compare = 0) const;

    // When the spare room is more than one chunk, gives back whole chunks
    // until it is more than 0 and at most one chunk.
    void HeapMinimize();

private:
    // Room for n more characters after the text in use.
    void Grow(std::size_t n);
    // Whether the text lies in this builder's own buffer (copied before growing).
    bool Propio(std::u16string_view s) const;

    std::u16string buffer_;
    int32_t length_ = 0;
    int32_t chunk_ = 8192;
};

}  // namespace items::quickcreate

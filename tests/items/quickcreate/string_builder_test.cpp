// The string builder: chunked capacity, inserting and removing with their
// range errors, searching, giving back spare room.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "items/quickcreate/json/string_builder.h"
#include "platform/vb/error.h"

namespace {

using items::quickcreate::cStringBuilder;

cStringBuilder Con(const std::u16string& t) {
    cStringBuilder b;
    b.Append(t);
    return b;
}

long NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

TEST(StringBuilder, CapacidadPorBloques) {
    cStringBuilder b;
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.ChunkSize(), 8192);
    EXPECT_EQ(b.toString(), u"");

    b.Append(u"abc");
    EXPECT_EQ(b.Length(), 3);
    EXPECT_EQ(b.Capacity(), 8192);
    EXPECT_EQ(b.toString(), u"abc");
    b.Append(u"");
    EXPECT_EQ(b.Length(), 3);

    cStringBuilder grande;
    grande.Append(std::u16string(8193, u'x'));
    EXPECT_EQ(grande.Capacity(), 16384);
    EXPECT_EQ(grande.Length(), 8193);
    // Appending within the capacity does not grow it.
    grande.Append(std::u16string(8191, u'y'));
    EXPECT_EQ(grande.Capacity(), 16384);
    grande.Append(u"z");
    EXPECT_EQ(grande.Capacity(), 24576);

    cStringBuilder nl = Con(u"abc");
    nl.AppendNL(u"");
    EXPECT_EQ(nl.toString(), u"abc\r\n");
    EXPECT_EQ(nl.Length(), 5);

    // Setting the whole text keeps the capacity; the empty text clears it.
    cStringBuilder t = Con(std::u16string(9000, u'a'));
    t.TheString(u"hola");
    EXPECT_EQ(t.toString(), u"hola");
    EXPECT_EQ(t.Capacity(), 16384);
    t.TheString(u"");
    EXPECT_EQ(t.Length(), 0);
    EXPECT_EQ(t.Capacity(), 0);
    t.TheString(std::u16string(8193, u'b'));
    EXPECT_EQ(t.Capacity(), 16384);

    // Another chunk size is used from the next growth on.
    cStringBuilder c = Con(u"abc");
    c.ChunkSize(10);
    EXPECT_EQ(c.Capacity(), 8192);
    c.Append(std::u16string(8190, u'd'));
    EXPECT_EQ(c.Capacity(), 8202);
    EXPECT_EQ(NumeroDeError([&] { c.ChunkSize(0); }), 5);
    EXPECT_EQ(NumeroDeError([&] { c.ChunkSize(1073741824); }), 6);
    EXPECT_EQ(c.ChunkSize(), 10);

    // Appending the builder's own text to itself.
    cStringBuilder propio = Con(u"ab");
    propio.Append(propio.View());
    EXPECT_EQ(propio.toString(), u"abab");
}

TEST(StringBuilder, InsertarYQuitar) {
    struct Caso {
        const char16_t* operacion;
        int indice, largo;
        const char16_t* resultado;  // nullptr: fails with error 9 and leaves "abc"
    };
    const Caso casos[] = {
        {u"insert", 0, 0, u"xabc"}, {u"insert", 3, 0, u"abcx"}, {u"insert", 1, 0, u"axbc"},
        {u"insert", 4, 0, nullptr}, {u"insert", -1, 0, nullptr},
        {u"remove", 1, 1, u"ac"},   {u"remove", 0, 3, u""},     {u"remove", 3, 0, u"abc"},
        {u"remove", 2, 2, nullptr}, {u"remove", -1, 1, nullptr}, {u"remove", 1, -1, nullptr},
        {u"remove", 4, 0, nullptr},
    };
    for (const Caso& c : casos) {
        cStringBuilder b = Con(u"abc");
        const bool inserta = std::u16string(c.operacion) == u"insert";
        const long error = NumeroDeError([&] {
            if (inserta)
                b.Insert(c.indice, u"x");
            else
                b.Remove(c.indice, c.largo);
        });
        const std::string que = (inserta ? "Insert " : "Remove ") + std::to_string(c.indice) + "," +
                                std::to_string(c.largo);
        if (c.resultado) {
            EXPECT_EQ(error, 0) << que;
            EXPECT_EQ(b.toString(), c.resultado) << que;
        } else {
            EXPECT_EQ(error, 9) << que;
            EXPECT_EQ(b.toString(), u"abc") << que;
        }
        EXPECT_EQ(b.Capacity(), 8192) << que;
    }
    // An insert that needs a new chunk keeps the text around it.
    cStringBuilder b = Con(std::u16string(8190, u'a') + u"bc");
    b.Insert(8190, u"XYZ");
    EXPECT_EQ(b.Capacity(), 16384);
    EXPECT_EQ(b.toString(), std::u16string(8190, u'a') + u"XYZbc");
}

TEST(StringBuilder, Buscar) {
    const cStringBuilder abc = Con(u"abc");
    EXPECT_EQ(abc.Find(u"b", 0, 0), 2);
    EXPECT_EQ(abc.Find(u"B", 1, 1), 2);
    EXPECT_EQ(abc.Find(u"B", 1, 0), 0);
    // A match that begins at the last character counts.
    EXPECT_EQ(abc.Find(u"c", 1, 0), 3);
    EXPECT_EQ(abc.Find(u"a", 2, 0), 0);
    EXPECT_EQ(abc.Find(u"a", -5, 0), 1);
    EXPECT_EQ(abc.Find(u"c", 4, 0), 0);
    // The blank room after the text is not searched.
    EXPECT_EQ(abc.Find(u" ", 0, 0), 0);
    EXPECT_EQ(abc.Find(u"c ", 0, 0), 0);
    EXPECT_EQ(Con(u"Ñandú ñandú").Find(u"ÑANDÚ", 2, 1), 7);
    // After a shorter text replaces a longer one, the old rest is not found.
    cStringBuilder t = Con(u"abcdef");
    t.TheString(u"xy");
    EXPECT_EQ(t.Find(u"e", 0, 0), 0);
}

TEST(StringBuilder, DevolverEspacio) {
    cStringBuilder b;
    for (int i = 0; i < 5; ++i) b.Append(std::u16string(8192, u'a'));
    EXPECT_EQ(b.Capacity(), 40960);
    b.Remove(12288, b.Length() - 12288);
    b.HeapMinimize();
    EXPECT_EQ(b.Capacity(), 16384);
    EXPECT_EQ(b.Length(), 12288);
    EXPECT_EQ(b.toString(), std::u16string(12288, u'a'));

    // Spare room of one chunk or less stays.
    cStringBuilder c = Con(u"abc");
    c.HeapMinimize();
    EXPECT_EQ(c.Capacity(), 8192);
    cStringBuilder d = Con(std::u16string(3 * 8192, u'a'));
    d.Remove(0, d.Length());
    d.HeapMinimize();
    EXPECT_EQ(d.Capacity(), 8192);
    d.Append(u"z");
    EXPECT_EQ(d.toString(), u"z");
}

}  // namespace

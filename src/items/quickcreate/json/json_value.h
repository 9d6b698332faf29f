// The tree the JSON reader builds: dictionaries (members in read order, keys
// compared exactly), collections indexed from 1, UTF-16 texts, decimals,
// true/false, null, and "no value" (what an absent member or an empty slot
// gives). Dictionaries and collections are shared, as objects are.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "items/quickcreate/json/decimal.h"
#include "platform/ado/value.h"

namespace items::quickcreate {

class JsonDictionary;
class JsonCollection;

class JsonValue {
public:
    enum class Tipo { Nada, Nulo, Booleano, Numero, Texto, Diccionario, Coleccion };

    JsonValue() = default;  // no value
    static JsonValue Null();
    explicit JsonValue(bool b) : v_(b) {}
    explicit JsonValue(Decimal d) : v_(d) {}
    explicit JsonValue(std::u16string t) : v_(std::move(t)) {}
    explicit JsonValue(std::shared_ptr<JsonDictionary> d) : v_(std::move(d)) {}
    explicit JsonValue(std::shared_ptr<JsonCollection> c) : v_(std::move(c)) {}

    Tipo tipo() const { return static_cast<Tipo>(v_.index()); }
    bool EsNada() const { return tipo() == Tipo::Nada; }
    bool EsNulo() const { return tipo() == Tipo::Nulo; }
    bool EsDiccionario() const { return tipo() == Tipo::Diccionario; }
    bool EsColeccion() const { return tipo() == Tipo::Coleccion; }

    // The node itself; asking a node of another kind raises vb::Error 13.
    bool Booleano() const;
    const Decimal& Numero() const;
    const std::u16string& Texto() const;
    // Asking a dictionary or collection of a node that is neither raises
    // vb::Error 424 (Object required).
    const JsonDictionary& Diccionario() const;
    const JsonCollection& Coleccion() const;

    // Conversions as the suite's CStr, CBool, CCur and CLng make them: no
    // value gives "", False, 0; null raises vb::Error 94 (Invalid use of
    // Null); a dictionary or collection raises 13. Texts that read as a
    // number (with ".") convert to numbers; "True"/"False" in any case to
    // Booleans.
    std::u16string ComoTexto() const;
    std::string ComoTextoUtf8() const;
    bool ComoBooleano() const;
    ado::Currency ComoMoneda() const;
    int32_t ComoEntero() const;

private:
    struct NullTag {
        bool operator==(const NullTag&) const { return true; }
    };
    std::variant<std::monostate, NullTag, bool, Decimal, std::u16string, std::shared_ptr<JsonDictionary>,
                 std::shared_ptr<JsonCollection>>
        v_;
};

class JsonDictionary {
public:
    std::size_t Count() const { return miembros_.size(); }
    bool Exists(std::u16string_view clave) const { return Busca(clave) >= 0; }
    // The member's value; no value when the key is absent.
    const JsonValue& Item(std::u16string_view clave) const;
    // Adds a member at the end; false (nothing added) when the key is there.
    bool Add(std::u16string clave, JsonValue valor);
    // Members in read order.
    const std::vector<std::pair<std::u16string, JsonValue>>& Miembros() const { return miembros_; }

private:
    long Busca(std::u16string_view clave) const;

    std::vector<std::pair<std::u16string, JsonValue>> miembros_;
    // Built once the dictionary grows past a few members.
    std::unordered_map<std::u16string, std::size_t> indice_;
};

class JsonCollection {
public:
    std::size_t Count() const { return elementos_.size(); }
    // Element i, counting from 1; outside 1..Count raises vb::Error 9.
    const JsonValue& Item(std::size_t i) const;
    void Add(JsonValue v) { elementos_.push_back(std::move(v)); }
    const std::vector<JsonValue>& Elementos() const { return elementos_; }

private:
    std::vector<JsonValue> elementos_;
};

// UTF-8 and UTF-16 forms of a text.
std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);

}  // namespace items::quickcreate

/*
 * Gives typed access to the nodes of a JSON tree and converts them to text, Booleans, money and
 * whole numbers. The strict accessors return the stored alternative or raise; the conversions
 * branch on tipo(), which is the variant's index, so the enum and the variant's types must keep
 * the same order. A dictionary holds its members in a vector and, once it is larger, a hash index
 * of positions into that vector. Both grow together in Add and nothing is ever removed, so stored
 * positions stay valid.
 */
#include "items/quickcreate/json/json_value.h"

#include <QString>

#include "platform/vb/error.h"

namespace items::quickcreate {
namespace {

constexpr std::size_t kIndiceDesde = 16;  // members before a dictionary keeps a hash index

[[noreturn]] void TipoIncorrecto() { throw vb::Error(vb::err::kTypeMismatch, "Type mismatch"); }
[[noreturn]] void UsoDeNull() { throw vb::Error(vb::err::kInvalidUseOfNull, "Invalid use of Null"); }
[[noreturn]] void ObjetoRequerido() { throw vb::Error(424, "Object required"); }

bool IgualSinCaso(std::u16string_view a, std::u16string_view b) {
    return QStringView(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QStringView(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

std::u16string_view Recortado(std::u16string_view t) {
    while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
    return t;
}

}  // namespace

JsonValue JsonValue::Null() {
    JsonValue v;
    v.v_ = NullTag{};
    return v;
}

bool JsonValue::Booleano() const {
    if (const bool* b = std::get_if<bool>(&v_)) return *b;
    TipoIncorrecto();
}

const Decimal& JsonValue::Numero() const {
    if (const Decimal* d = std::get_if<Decimal>(&v_)) return *d;
    TipoIncorrecto();
}

const std::u16string& JsonValue::Texto() const {
    if (const std::u16string* t = std::get_if<std::u16string>(&v_)) return *t;
    TipoIncorrecto();
}

const JsonDictionary& JsonValue::Diccionario() const {
    // The pointer is dereferenced as it is, so a node has to be built with a non-null one. The
    // reference is valid while some node still shares the object.
    if (const auto* d = std::get_if<std::shared_ptr<JsonDictionary>>(&v_)) return **d;
    ObjetoRequerido();
}

const JsonCollection& JsonValue::Coleccion() const {
    if (const auto* c = std::get_if<std::shared_ptr<JsonCollection>>(&v_)) return **c;
    ObjetoRequerido();
}

std::u16string JsonValue::ComoTexto() const {
    switch (tipo()) {
        case Tipo::Nada: return {};
        // UsoDeNull does not return, so this case cannot run on into the next one.
        case Tipo::Nulo: UsoDeNull();
        case Tipo::Booleano: return Booleano() ? u"True" : u"False";
        case Tipo::Numero: return Utf16(Numero().ToString());
        case Tipo::Texto: return Texto();
        default: TipoIncorrecto();
    }
}

std::string JsonValue::ComoTextoUtf8() const { return Utf8(ComoTexto()); }

bool JsonValue::ComoBooleano() const {
    switch (tipo()) {
        case Tipo::Nada: return false;
        case Tipo::Nulo: UsoDeNull();
        case Tipo::Booleano: return Booleano();
        // Zero is false and any other number true, so -1 and 0.5 both give true.
        case Tipo::Numero: return !(Numero() == Decimal());
        case Tipo::Texto: {
            // Outer blanks are dropped and the two words tried before the number: " TRUE " gives
            // true, "0" gives false through the decimal.
            const std::u16string_view t = Recortado(Texto());
            if (IgualSinCaso(t, u"true")) return true;
            if (IgualSinCaso(t, u"false")) return false;
            return !(Decimal::Parse(t) == Decimal());
        }
        default: TipoIncorrecto();
    }
}

// true/false has no case here and raises 13 through the default.
ado::Currency JsonValue::ComoMoneda() const {
    switch (tipo()) {
        case Tipo::Nada: return {};
        case Tipo::Nulo: UsoDeNull();
        case Tipo::Numero: return Numero().ToCurrency();
        case Tipo::Texto: return Decimal::Parse(Recortado(Texto())).ToCurrency();
        default: TipoIncorrecto();
    }
}

int32_t JsonValue::ComoEntero() const {
    switch (tipo()) {
        case Tipo::Nada: return 0;
        case Tipo::Nulo: UsoDeNull();
        case Tipo::Numero: return Numero().ToLong();
        case Tipo::Texto: return Decimal::Parse(Recortado(Texto())).ToLong();
        default: TipoIncorrecto();
    }
}

long JsonDictionary::Busca(std::u16string_view clave) const {
    // An empty index means fewer than 16 members; the vector is then searched in order.
    if (!indice_.empty()) {
        const auto it = indice_.find(std::u16string(clave));
        return it == indice_.end() ? -1 : static_cast<long>(it->second);
    }
    for (std::size_t i = 0; i < miembros_.size(); ++i)
        if (miembros_[i].first == clave) return static_cast<long>(i);
    return -1;
}

const JsonValue& JsonDictionary::Item(std::u16string_view clave) const {
    // Static, so the reference returned for an absent key outlives the call. A reference to a
    // present member lasts only until an Add moves the vector's storage.
    static const JsonValue kNada;
    const long i = Busca(clave);
    return i < 0 ? kNada : miembros_[static_cast<std::size_t>(i)].second;
}

bool JsonDictionary::Add(std::u16string clave, JsonValue valor) {
    if (Busca(clave) >= 0) return false;
    // Must run before the member is stored: the next line moves clave away, and size() is still
    // the position the new member will take.
    if (!indice_.empty()) indice_.emplace(clave, miembros_.size());
    miembros_.emplace_back(std::move(clave), std::move(valor));
    // Indexes all the members when the 16th arrives; from the 17th on, the emplace before the push
    // keeps the index in step.
    if (indice_.empty() && miembros_.size() >= kIndiceDesde)
        for (std::size_t i = 0; i < miembros_.size(); ++i) indice_.emplace(miembros_[i].first, i);
    return true;
}

const JsonValue& JsonCollection::Item(std::size_t i) const {
    // Item(1) is elementos_[0]; i is unsigned, so 0 is the only value below the range.
    if (i < 1 || i > elementos_.size()) throw vb::Error(9, "Subscript out of range");
    return elementos_[i - 1];
}

std::u16string Utf16(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
}

std::string Utf8(std::u16string_view utf16) {
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size())).toStdString();
}

}  // namespace items::quickcreate

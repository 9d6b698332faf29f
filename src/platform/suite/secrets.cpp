#include "platform/suite/secrets.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::suite {
namespace {

constexpr size_t npos = std::string_view::npos;

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }
char Mayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool EsLetraNombre(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || EsDigito(c) || u == '_' || u == '#' || u == '@' ||
           u == '$' || u >= 0x80;
}

bool IgualCI(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Mayuscula(a[i]) != Mayuscula(b[i])) return false;
    return true;
}

// Whether s holds `buscado` (in capitals) at position i, ignoring case.
bool EmpiezaCI(std::string_view s, size_t i, std::string_view buscado) {
    if (s.size() - i < buscado.size()) return false;
    for (size_t k = 0; k < buscado.size(); ++k)
        if (Mayuscula(s[i + k]) != buscado[k]) return false;
    return true;
}

bool ContieneCI(std::string_view s, std::string_view buscado) {
    for (size_t i = 0; i + buscado.size() <= s.size(); ++i)
        if (EmpiezaCI(s, i, buscado)) return true;
    return false;
}

// Forward search for one character that remembers where a search failed, so
// that many unclosed "[" or "{" cost one scan of the text, not one each.
class Buscador {
public:
    Buscador(std::string_view s, char c) : s_(s), c_(c) {}
    size_t Desde(size_t i) {
        if (i >= falla_) return npos;
        const size_t p = s_.find(c_, i);
        if (p == npos) falla_ = i;
        return p;
    }

private:
    std::string_view s_;
    char c_;
    size_t falla_ = npos;
};

// End of the SQL text literal whose opening quote is at i ('' inside); the
// text's end when it is not closed.
size_t FinLiteral(std::string_view s, size_t i) {
    size_t j = i + 1;
    while (j < s.size()) {
        if (s[j] != '\'') {
            ++j;
        } else if (j + 1 < s.size() && s[j + 1] == '\'') {
            j += 2;
        } else {
            return j + 1;
        }
    }
    return s.size();
}

enum class Tipo : uint8_t { Nombre, Texto, Numero, Signo };

struct Token {
    Tipo tipo;
    size_t ini, fin;
};

// The text as SQL tokens, blanks left out: names (plain, [bracketed] or
// "quoted"), text literals (also N'..', an unclosed one running to the end),
// numbers, and single signs.
std::vector<Token> Tokens(std::string_view s) {
    std::vector<Token> t;
    Buscador corchete(s, ']'), comilla(s, '"');
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const char c = s[i];
        if (EsBlanco(c)) {
            ++i;
            continue;
        }
        if (c == '\'' || ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'')) {
            const size_t fin = FinLiteral(s, c == '\'' ? i : i + 1);
            t.push_back({Tipo::Texto, i, fin});
            i = fin;
            continue;
        }
        if (c == '[' || c == '"') {
            Buscador& b = c == '[' ? corchete : comilla;
            size_t p = b.Desde(i + 1);
            while (c == '[' && p != npos && p + 1 < n && s[p + 1] == ']') p = b.Desde(p + 2);
            if (p != npos) {
                t.push_back({Tipo::Nombre, i, p + 1});
                i = p + 1;
                continue;
            }
        }
        if (EsDigito(c) || (c == '.' && i + 1 < n && EsDigito(s[i + 1]))) {
            size_t j = i;
            while (j < n && (EsLetraNombre(s[j]) || s[j] == '.')) ++j;
            t.push_back({Tipo::Numero, i, j});
            i = j;
            continue;
        }
        if (EsLetraNombre(c)) {
            size_t j = i;
            while (j < n && EsLetraNombre(s[j])) ++j;
            t.push_back({Tipo::Nombre, i, j});
            i = j;
            continue;
        }
        t.push_back({Tipo::Signo, i, i + 1});
        ++i;
    }
    return t;
}

// A name without brackets, quotes, leading "@" and qualifying prefix.
std::string_view NombreLimpio(std::string_view n) {
    auto recorta = [](std::string_view& v) {
        while (!v.empty() && (v.front() == '[' || v.front() == '"' || v.front() == '@' || EsBlanco(v.front())))
            v.remove_prefix(1);
        while (!v.empty() && (v.back() == ']' || v.back() == '"' || EsBlanco(v.back()))) v.remove_suffix(1);
    };
    recorta(n);
    const size_t punto = n.rfind('.');
    if (punto != npos) {
        n.remove_prefix(punto + 1);
        recorta(n);
    }
    return n;
}

// The users' table, in the column order the schema creates it: an INSERT
// without a column list gives its values in this order.
constexpr size_t kColumnasUsuarios = 13;
constexpr size_t kPosicionClaveUsuarios = 3;  // Password

// A change to the text: [ini, fin) becomes `por`.
struct Cambio {
    size_t ini, fin;
    std::string_view por;
};

// A "column = expression" the SQL pass has dealt with: the position of its
// "=", where the expression ends, and whether any literal in it was hidden.
struct Asignacion {
    size_t igual, fin;
    bool oculto;
};

constexpr std::string_view kLiteralOculto = "'***'";
constexpr std::string_view kValorOculto = "***";

class Enmascarador {
public:
    explicit Enmascarador(std::string_view s) : s_(s), t_(Tokens(s)), oculto_(t_.size(), 0) {}

    std::string Resultado() {
        RecorreSQL();
        const std::vector<Cambio> claves = RecorreClaves();
        // Both lists are in text order and never overlap: merge them.
        std::string out;
        out.reserve(s_.size());
        size_t desde = 0, c = 0;
        auto aplica = [&](const Cambio& x) {
            out.append(s_.substr(desde, x.ini - desde));
            out.append(x.por);
            desde = x.fin;
        };
        for (size_t k = 0; k < t_.size(); ++k) {
            if (!oculto_[k]) continue;
            while (c < claves.size() && claves[c].ini < t_[k].ini) aplica(claves[c++]);
            aplica({t_[k].ini, t_[k].fin, kLiteralOculto});
        }
        while (c < claves.size()) aplica(claves[c++]);
        out.append(s_.substr(desde));
        return out;
    }

private:
    std::string_view Texto(size_t k) const { return s_.substr(t_[k].ini, t_[k].fin - t_[k].ini); }
    bool Es(size_t k, std::string_view palabra) const {
        return k < t_.size() && t_[k].tipo == Tipo::Nombre && IgualCI(Texto(k), palabra);
    }
    bool EsSigno(size_t k, char c) const { return k < t_.size() && t_[k].tipo == Tipo::Signo && s_[t_[k].ini] == c; }
    bool EsAlguna(size_t k, std::initializer_list<std::string_view> palabras) const {
        if (k >= t_.size() || t_[k].tipo != Tipo::Nombre) return false;
        for (std::string_view p : palabras)
            if (IgualCI(Texto(k), p)) return true;
        return false;
    }
    // Where one statement ends and another starts.
    bool FinSentencia(size_t k) const {
        return k >= t_.size() || EsSigno(k, ';') || EsAlguna(k, {"INSERT", "UPDATE", "DELETE", "MERGE"});
    }

    void OcultaLiterales(size_t desde, size_t hasta) {
        for (size_t k = desde; k < hasta; ++k)
            if (t_[k].tipo == Tipo::Texto) oculto_[k] = 1;
    }

    // ---- the SQL pass ----

    void RecorreSQL() {
        size_t k = 0;
        while (k < t_.size()) {
            if (Es(k, "INSERT")) Insercion(k);
            if (t_[k].tipo == Tipo::Nombre && EsColumnaSecreta(Texto(k))) {
                bool igual = false;
                const size_t inicio = Operador(k + 1, igual);
                if (inicio != npos) {
                    bool oculto = false;
                    const size_t fin = Expresion(inicio, oculto);
                    if (igual) asignaciones_.push_back({t_[k + 1].ini, fin < t_.size() ? t_[fin].ini : s_.size(), oculto});
                    k = fin > k ? fin : k + 1;
                    continue;
                }
            }
            ++k;
        }
    }

    // A comparison or assignment operator at k: the token after it, npos when
    // there is none.
    size_t Operador(size_t k, bool& igual) const {
        igual = false;
        if (EsSigno(k, '=')) {
            igual = true;
            return k + 1;
        }
        if (EsSigno(k, '<') || EsSigno(k, '>') || EsSigno(k, '!')) {
            ++k;
            if (EsSigno(k, '=') || EsSigno(k, '>')) ++k;
            return k;
        }
        if (Es(k, "NOT")) ++k;
        if (EsAlguna(k, {"LIKE", "IN"})) return k + 1;
        return npos;
    }

    // Hides the text literals of the expression that starts at k; returns the
    // token that ends it (a top-level "," or ")", ";", a clause keyword, the
    // next statement).
    size_t Expresion(size_t k, bool& oculto) {
        int nivel = 0, casos = 0;
        for (; k < t_.size(); ++k) {
            const Tipo tipo = t_[k].tipo;
            if (tipo == Tipo::Texto) {
                oculto_[k] = 1;
                oculto = true;
                continue;
            }
            if (tipo == Tipo::Numero) continue;
            if (tipo == Tipo::Signo) {
                const char c = s_[t_[k].ini];
                if (c == ';') break;
                if (c == '(') ++nivel;
                if (c == ')' && nivel-- == 0) break;
                if (c == ',' && nivel == 0) break;
                continue;
            }
            if (FinSentencia(k)) break;
            if (Es(k, "CASE")) {
                ++casos;
            } else if (Es(k, "END") && casos > 0) {
                --casos;
            } else if (nivel == 0 && casos == 0 &&
                       EsAlguna(k, {"WHERE",  "AND",    "OR",      "FROM",     "SET",   "SELECT",  "VALUES",
                                    "ORDER",  "GROUP",  "HAVING",  "UNION",    "EXCEPT", "INTERSECT", "WHEN",
                                    "THEN",   "ELSE",   "END",     "JOIN",     "INNER", "OUTER",   "CROSS",
                                    "ON",     "GO",     "BEGIN",   "COMMIT",   "ROLLBACK", "IF",   "WHILE",
                                    "EXEC",   "EXECUTE", "DECLARE", "RETURN",  "OUTPUT", "INTO",   "OPTION"})) {
                break;
            }
        }
        return k;
    }

    // INSERT [INTO] table [(columns)] ... VALUES (...), (...) | SELECT ...:
    // the values at a password column's position are hidden.
    void Insercion(size_t k) {
        size_t j = k + 1;
        if (Es(j, "INTO")) ++j;
        std::string_view tabla;
        if (j < t_.size() && t_[j].tipo == Tipo::Nombre && !EsAlguna(j, {"VALUES", "SELECT", "DEFAULT", "EXEC"})) {
            for (;;) {
                tabla = NombreLimpio(Texto(j));
                size_t p = j + 1;
                while (EsSigno(p, '.')) ++p;
                if (p > j + 1 && p < t_.size() && t_[p].tipo == Tipo::Nombre) {
                    j = p;
                    continue;
                }
                j = j + 1;
                break;
            }
        }
        secretas_.clear();
        listaDeColumnas_ = false;
        // NombreLimpio has dropped the "@" of an "@admin_" name.
        usuarios_ = IgualCI(tabla, "TA_USUARIOS") || IgualCI(tabla, "ADMIN_TA_USUARIOS");
        if (EsSigno(j, '(')) {
            listaDeColumnas_ = true;
            ++j;
            std::string_view ultimo;
            while (!FinSentencia(j)) {
                if (EsSigno(j, ',') || EsSigno(j, ')')) {
                    secretas_.push_back(EsColumnaSecreta(ultimo) ? 1 : 0);
                    ultimo = {};
                    if (EsSigno(j++, ')')) break;
                    continue;
                }
                if (t_[j].tipo == Tipo::Nombre) ultimo = Texto(j);
                ++j;
            }
            bool alguna = false;
            for (char c : secretas_) alguna = alguna || c;
            if (!alguna) return;
        } else if (!usuarios_) {
            return;  // no column list and no known column order
        }
        int nivel = 0;
        for (; !FinSentencia(j); ++j) {
            if (EsSigno(j, '(')) ++nivel;
            if (EsSigno(j, ')') && --nivel < 0) return;
            if (nivel != 0) continue;
            if (Es(j, "VALUES")) return Filas(j + 1);
            if (Es(j, "SELECT")) return Selecciones(j);
        }
    }

    // Whether the value at position i of a row of n values goes to a password column.
    bool PosicionSecreta(size_t i, size_t n) const {
        if (listaDeColumnas_) return i < secretas_.size() && secretas_[i];
        // The users' table by its column order; a row of another length cannot
        // be placed, so all of it is hidden.
        return n != kColumnasUsuarios || i == kPosicionClaveUsuarios;
    }

    void OcultaFila() {
        for (size_t i = 0; i < items_.size(); ++i)
            if (PosicionSecreta(i, items_.size())) OcultaLiterales(items_[i].first, items_[i].second);
    }

    void Filas(size_t j) {
        while (EsSigno(j, '(')) {
            ++j;
            items_.clear();
            size_t ini = j;
            int nivel = 0;
            bool cerrada = false;
            for (; !FinSentencia(j); ++j) {
                if (EsSigno(j, '(')) {
                    ++nivel;
                } else if (EsSigno(j, ')')) {
                    if (nivel == 0) {
                        cerrada = true;
                        break;
                    }
                    --nivel;
                } else if (EsSigno(j, ',') && nivel == 0) {
                    items_.emplace_back(ini, j);
                    ini = j + 1;
                }
            }
            items_.emplace_back(ini, j);  // a row cut short keeps what it has
            OcultaFila();
            if (!cerrada) return;
            ++j;
            if (!EsSigno(j, ',')) return;
            ++j;
        }
    }

    // The SELECT list at j (and those joined to it by UNION and the like).
    void Selecciones(size_t j) {
        while (Es(j, "SELECT")) {
            ++j;
            if (EsAlguna(j, {"DISTINCT", "ALL"})) ++j;
            if (Es(j, "TOP")) {
                ++j;
                if (EsSigno(j, '(')) {
                    while (!FinSentencia(j) && !EsSigno(j, ')')) ++j;
                    ++j;
                } else if (j < t_.size() && t_[j].tipo == Tipo::Numero) {
                    ++j;
                }
                if (Es(j, "PERCENT")) ++j;
                if (Es(j, "WITH") && Es(j + 1, "TIES")) j += 2;
            }
            items_.clear();
            size_t ini = j;
            int nivel = 0;
            for (; !FinSentencia(j); ++j) {
                if (nivel == 0 && EsAlguna(j, {"FROM", "WHERE", "UNION", "EXCEPT", "INTERSECT", "ORDER", "GROUP",
                                               "HAVING", "INTO", "OPTION"}))
                    break;
                if (EsSigno(j, '(')) {
                    ++nivel;
                } else if (EsSigno(j, ')')) {
                    if (nivel == 0) break;
                    --nivel;
                } else if (EsSigno(j, ',') && nivel == 0) {
                    items_.emplace_back(ini, j);
                    ini = j + 1;
                }
            }
            items_.emplace_back(ini, j);
            OcultaFila();
            // On to the SELECT of a UNION, EXCEPT or INTERSECT, if any.
            nivel = 0;
            for (; !FinSentencia(j); ++j) {
                if (EsSigno(j, '(')) ++nivel;
                if (EsSigno(j, ')') && --nivel < 0) return;
                if (nivel == 0 && EsAlguna(j, {"UNION", "EXCEPT", "INTERSECT"})) {
                    ++j;
                    if (Es(j, "ALL")) ++j;
                    break;
                }
            }
        }
    }

    // ---- the key pass ----

    // Values of connection-string and launch keys, outside what the SQL pass hid.
    std::vector<Cambio> RecorreClaves() {
        std::vector<Cambio> cambios;
        Buscador llave(s_, '}'), comilla(s_, '"');
        const size_t n = s_.size();
        size_t r = 0;  // the next hidden token
        size_t a = 0;  // the next assignment of the SQL pass
        // Moves i past a hidden token it falls in; r is left on the next one after i.
        auto saltaOcultos = [&](size_t& i) {
            for (;;) {
                while (r < t_.size() && (!oculto_[r] || t_[r].fin <= i)) ++r;
                if (r < t_.size() && t_[r].ini <= i) {
                    i = t_[r].fin;
                    continue;
                }
                return;
            }
        };
        auto proximoOculto = [&]() { return r < t_.size() ? t_[r].ini : n; };

        size_t i = 0;
        while (i < n) {
            saltaOcultos(i);
            if (i >= n) break;
            size_t largo = 0;
            if (i == 0 || EsSeparadorClave(s_[i - 1])) {
                for (std::string_view clave : {"USERPASSWORD", "PASSWORD", "PASSWD", "PWD"})
                    if (EmpiezaCI(s_, i, clave)) {
                        largo = clave.size();
                        break;
                    }
            }
            if (largo == 0) {
                ++i;
                continue;
            }
            size_t igual = i + largo;
            while (igual < n && (s_[igual] == ' ' || s_[igual] == '\t')) ++igual;
            if (igual >= n || s_[igual] != '=') {
                i += largo;
                continue;
            }
            size_t limite = n;  // where an SQL expression after this "=" ends
            while (a < asignaciones_.size() && asignaciones_[a].igual < igual) ++a;
            if (a < asignaciones_.size() && asignaciones_[a].igual == igual) {
                if (asignaciones_[a].oculto) {
                    i = igual + 1;
                    continue;
                }
                limite = asignaciones_[a].fin;
            }
            size_t v = igual + 1;
            while (v < n && (s_[v] == ' ' || s_[v] == '\t')) ++v;
            saltaOcultos(v);
            const size_t oculto = proximoOculto();
            limite = std::min(limite, oculto);
            if (v >= limite) {
                i = v;
                continue;
            }
            const char c = s_[v];
            if (c == '{' || c == '"') {
                // A delimited value may hold ";", which ends an SQL expression.
                const size_t cierre = (c == '{' ? llave : comilla).Desde(v + 1);
                if (cierre != npos && cierre < oculto) {
                    if (cierre > v + 1) cambios.push_back({v + 1, cierre, kValorOculto});
                    i = cierre + 1;
                    continue;
                }
            } else if (c == '\'') {
                const size_t fin = FinLiteral(s_, v);
                if (fin <= oculto && fin > v + 2) {
                    cambios.push_back({v, fin, kLiteralOculto});
                    i = fin;
                    continue;
                }
            }
            // A bare value: up to ";", a line end, or a quote that closes the
            // text around it.
            size_t fin = v;
            while (fin < limite) {
                const char x = s_[fin];
                if (x == ';' || x == '\r' || x == '\n') break;
                if ((x == '\'' || x == '"') && fin > v) {
                    const char sig = fin + 1 < n ? s_[fin + 1] : ';';
                    if (sig == ')' || sig == ',' || sig == ';' || EsBlanco(sig)) break;
                }
                ++fin;
            }
            size_t finValor = fin;
            while (finValor > v && EsBlanco(s_[finValor - 1])) --finValor;
            const std::string_view valor = s_.substr(v, finValor - v);
            if (!valor.empty() && !IgualCI(valor, "NULL")) cambios.push_back({v, finValor, kValorOculto});
            i = fin > i ? fin : i + 1;
        }
        return cambios;
    }

    static bool EsSeparadorClave(char c) {
        return c == ';' || c == '@' || c == '"' || c == '\'' || c == '(' || c == ',' || c == '{' || EsBlanco(c);
    }

    std::string_view s_;
    std::vector<Token> t_;
    std::vector<char> oculto_;
    std::vector<Asignacion> asignaciones_;
    // The INSERT being read: its password positions, its row's values.
    std::vector<char> secretas_;
    bool listaDeColumnas_ = false;
    bool usuarios_ = false;  // an INSERT into the users' table
    std::vector<std::pair<size_t, size_t>> items_;
};

}  // namespace

bool EsColumnaSecreta(std::string_view nombre) {
    const std::string_view n = NombreLimpio(nombre);
    if (ContieneCI(n, "PASS") || ContieneCI(n, "PWD") || ContieneCI(n, "CONTRASE")) return true;
    // "CLAVE" alone is the key column of the configuration; ClaveAcceso,
    // Clave_FTP and the like hold secrets.
    return n.size() > 5 && EmpiezaCI(n, 0, "CLAVE");
}

std::string OcultaSecretos(const std::string& texto) { return Enmascarador(texto).Resultado(); }

}  // namespace platform::suite

// A transaction of a database's main connection that is rolled back on every
// way out of its scope except a commit: a refusal, an early return, an error
// or an exception that ends more than the routine (the program's end).
#pragma once

namespace database {

class DB_Dll;

class TransaccionAcotada {
public:
    // Begins the transaction (DB_Dll::IniciaTransaccion, which raises when it
    // cannot begin; nothing is then rolled back).
    explicit TransaccionAcotada(DB_Dll& db);
    // Rolls back unless committed. While another exception is already on its
    // way out the rollback never adds one of its own.
    ~TransaccionAcotada() noexcept(false);
    TransaccionAcotada(const TransaccionAcotada&) = delete;
    TransaccionAcotada& operator=(const TransaccionAcotada&) = delete;

    // Commits. A commit that raises leaves the transaction to the rollback.
    void Confirma();

private:
    DB_Dll& db_;
    bool confirmada_ = false;
    int excepcionesAlEmpezar_;
};

// While it lives the data-access class shows no error box of its own
// (`SinMensajes`); the caller tells failures itself, e.g. after a rollback.
class SinCajasAcotado {
public:
    explicit SinCajasAcotado(DB_Dll& db);
    ~SinCajasAcotado();
    SinCajasAcotado(const SinCajasAcotado&) = delete;
    SinCajasAcotado& operator=(const SinCajasAcotado&) = delete;

private:
    DB_Dll& db_;
    bool antes_;
};

}  // namespace database

-- Receipts and payment orders: the payment details of their ledger lines, the
-- pending balance of the documents they apply and the banks of cheques.

-- A ledger line of a receipt or payment order carries its currency and rate,
-- and what the payment medium needs: a cheque's or bank voucher's number,
-- bank, due date, own-cheque flag and observations (the drawer); a card's
-- coupon, member number and instalments. CABIMPORTE is the amount of the
-- whole voucher the line belongs to, FECHASUBDIARIO the date its sub-journal
-- booked it on.
ALTER TABLE MV_ASIENTOS ADD
    Moneda                  smallint      NULL,
    Cotizacion              money         NULL,
    ChPropio                bit           NULL,
    NROCOMPROBANTEBANCARIO  varchar(20)   NULL,
    tj_observaciones        varchar(100)  NULL,
    IdBanco                 varchar(4)    NULL,
    vencimiento             datetime      NULL,
    TJ_NroCupon             varchar(20)   NULL,
    TJ_NroSocio             varchar(30)   NULL,
    TJ_cuotas               smallint      NULL,
    CABIMPORTE              money         NULL,
    FECHASUBDIARIO          datetime      NULL
GO

-- What is still owed on a document (TCO_ORIGEN and its branch, number and
-- letter) on an account.
CREATE TABLE VE_SALDOAPLICACION (
    TCO_ORIGEN       varchar(4)   NOT NULL,
    SUCURSAL_ORIGEN  char(4)      NOT NULL,
    NUMERO_ORIGEN    char(8)      NOT NULL,
    LETRA_ORIGEN     char(1)      NOT NULL,
    CUENTA           varchar(20)  NOT NULL,
    SALDO            money        NULL,
    CONSTRAINT PK_VE_SALDOAPLICACION PRIMARY KEY CLUSTERED (TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN,
                                                            CUENTA)
)
GO

-- Banks, by their code.
CREATE TABLE V_TA_BANCOS (
    IDBANCO      varchar(4)   NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_V_TA_BANCOS PRIMARY KEY CLUSTERED (IDBANCO)
)
GO

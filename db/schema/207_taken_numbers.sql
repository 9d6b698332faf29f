-- The stock voucher numbers a batch of statements takes as it runs, one row
-- per batch and type while the batch runs: the batch takes the number under
-- its book's lock when it runs (not when it is built), its rows read the
-- number back by the batch's mark, and the batch removes the row once the
-- book has moved past the number (a voucher's own number stays until the
-- caller that ran the batch reads it back). The movements' own key refuses a
-- number used twice.
CREATE TABLE STK_NUMEROS_TOMADOS (
    LOTE           varchar(40)  NOT NULL,
    TC             varchar(4)   NOT NULL,
    IDCOMPROBANTE  char(13)     NOT NULL,
    CONSTRAINT PK_STK_NUMEROS_TOMADOS PRIMARY KEY CLUSTERED (LOTE, TC)
)
GO

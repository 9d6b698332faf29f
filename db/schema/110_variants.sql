-- Variant articles: the columns a new variant copies from its parent besides
-- those of the item window: IdPercepcion the perception the article is
-- subject to, pidedescripcionadicional asks for an extra description when
-- sold, cantidadpropuesta the quantity proposed on a sale line.
ALTER TABLE Quendaril ADD
    IdPercepcion              varchar(4)  NULL,
    pidedescripcionadicional  bit         NULL DEFAULT (0),
    cantidadpropuesta         money       NULL DEFAULT (0)
GO

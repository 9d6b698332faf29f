-- Quick creation: the save looks an article up by its description when no
-- bar code was typed.
CREATE INDEX IX_Quendaril_DESCRIPCION ON Quendaril (DESCRIPCION)
GO

-- Demo logins: the users' passwords stored enciphered with the installation's
-- default cipher key (ADMIN: admin, VENDEDOR: vendedor).
UPDATE TA_USUARIOS SET Password = 'Q1-hLa4XlW6DS6OM+LmctW3XCk=' WHERE NOMBRE = 'ADMIN'
UPDATE TA_USUARIOS SET Password = 'Q1-H+h1UFmmf2Wi5KkFXnQPeorH6B4=' WHERE NOMBRE = 'VENDEDOR'

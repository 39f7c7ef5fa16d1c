#!/usr/bin/env python3
"""The yardstick of helvo dump's speed: a plain script that decodes a fault log (either layout)
and prints its records as one JSON document, without labels. Usage: decodage_simple.py
classique|fullcan LOG > OUT"""
import json
import struct
import sys

# Bytes of the value of each type.
CLASSIQUE = {1: 1, 2: 2, 3: 4, 4: 4}
FULLCAN = {t: (4 if t in (1, 3, 4, 5) else 2 if t == 8 else 1) for t in range(1, 17)}


def valeur(octets, taille):
    if taille == 4:
        return struct.unpack("<f", octets)[0]
    return int.from_bytes(octets, "little")


def decoder(format_, donnees):
    plein, km_total, nombre = struct.unpack_from("<BIH", donnees, 0)
    i = 7
    enregistrements = []
    for _ in range(nombre):
        e = {}
        if format_ == "classique":
            e["numLID"], e["numAbsolu"], e["genre"], e["km"], n = struct.unpack_from(
                "<BBBIB", donnees, i)
            i += 8
            tailles = CLASSIQUE
        else:
            e["typeCalculateur"] = donnees[i]
            e["codeDefaut"] = struct.unpack_from(">H", donnees, i + 1)[0]
            e["octetUCE"], e["genre"], e["km"], n = struct.unpack_from("<BBIB", donnees, i + 3)
            i += 10
            tailles = FULLCAN
        valeurs = []
        for _ in range(n):
            t = donnees[i]
            taille = tailles.get(t, 0)
            if taille == 0 and format_ == "classique":
                raise ValueError("unknown value type %d" % t)
            valeurs.append({"type": t, "valeur": valeur(donnees[i + 1:i + 1 + taille], taille)})
            i += 1 + taille
        e["valeurs"] = valeurs
        enregistrements.append(e)
    return {"jddPlein": plein, "kmTotal": km_total, "enregistrements": enregistrements}


if __name__ == "__main__":
    with open(sys.argv[2], "rb") as f:
        json.dump(decoder(sys.argv[1], f.read()), sys.stdout, indent=2)
        sys.stdout.write("\n")

#!/usr/bin/env python3
"""Writes the core configuration tables: player levels, life draws, achievements, daily
tasks, login days, and their texts in the language table.

Run from anywhere: python3 tools/core-tables/make_core_tables.py
The language table is merged: rows of other keys are kept as they are.
"""

import json
from pathlib import Path

CONFIG = Path(__file__).resolve().parents[2] / "assets" / "Config"
LANGS = ["L_ZH_CN", "L_ZH_TW", "L_EN", "L_ID", "L_HI", "L_PT", "L_JP", "L_RU"]
MAX_LEVEL = 120


def write_rows(name, rows):
    lines = ",\n".join("  " + json.dumps(row, ensure_ascii=False) for row in rows)
    (CONFIG / f"{name}.json").write_text("[\n" + lines + "\n]\n", encoding="utf-8")


def texts(key, values):
    assert len(values) == len(LANGS), key
    return {"ID": key, **dict(zip(LANGS, values))}


# Player levels: quick at first, long later; the diamonds for reaching a level grow with it.
def player_rows():
    rows = []
    for level in range(1, MAX_LEVEL + 1):
        exp = int((40 + 20 * (level - 1) ** 1.7) / 10 + 0.5) * 10
        item = 20 + 5 * ((level - 1) // 4)
        rows.append({"ID": level, "Lv": level, "Exp": exp, "Item": item})
    return rows


# Game 1's draw (its new lives are always 1, the table is loaded for completeness) and
# Game 2's next numbers: powers of two, small ones more likely.
LIFE = [(1, 40), (2, 25), (3, 15), (4, 12), (5, 8)]
LIFE2 = [(2, 30), (4, 25), (8, 20), (16, 12), (32, 8), (64, 5)]

# Achievement chains by kind: title texts, tier targets, tier rewards, description of a tier.
ACHIEVEMENTS = {
    1: {  # levels gained: the value is the player level
        "title": ["新星崛起", "新星崛起", "Rising Star", "Bintang Baru", "उभरता सितारा", "Estrela em Ascensão",
                  "ライジングスター", "Восходящая звезда"],
        "targets": [5, 10, 20, 30, 50, 70, 90, 120],
        "items": [50, 80, 120, 160, 220, 300, 400, 500],
        "desc": lambda n: [f"达到{n}级", f"達到{n}級", f"Reach level {n}", f"Capai level {n}", f"स्तर {n} तक पहुँचें",
                           f"Alcance o nível {n}", f"レベル{n}に到達する", f"Достигните {n}-го уровня"],
    },
    2: {  # cells cleared by merges, in Games 1 and 2
        "title": ["合并大师", "合併大師", "Merge Master", "Ahli Gabung", "मर्ज मास्टर", "Mestre da Fusão", "合体マスター",
                  "Мастер слияний"],
        "targets": [100, 500, 1000, 2500, 5000, 10000, 25000, 50000],
        "items": [30, 60, 100, 150, 200, 300, 400, 600],
        "desc": lambda n: [f"通过合并消除{n}个格子", f"透過合併消除{n}個格子", f"Clear {n} cells by merging",
                           f"Hapus {n} kotak dengan menggabungkan", f"मिलाकर {n} खाने साफ़ करें",
                           f"Limpe {n} casas com fusões", f"合体で{n}マスを消す", f"Очистите {n} клеток слиянием"],
    },
    3: {  # highest number made in Game 1
        "title": ["数字建造者", "數字建造者", "Number Builder", "Pembangun Angka", "संख्या निर्माता",
                  "Construtor de Números", "ナンバービルダー", "Строитель чисел"],
        "targets": [6, 7, 8, 9, 10, 11, 12],
        "items": [20, 40, 60, 100, 150, 220, 300],
        "desc": lambda n: [f"在5×5棋盘上合成{n}", f"在5×5棋盤上合成{n}", f"Make a {n} on the 5×5 board",
                           f"Buat angka {n} di papan 5×5", f"5×5 बोर्ड पर {n} बनाएँ", f"Forme um {n} no tabuleiro 5×5",
                           f"5×5の盤面で{n}を作る", f"Соберите {n} на поле 5×5"],
    },
    4: {  # props used in Game 1
        "title": ["道具达人", "道具達人", "Prop Expert", "Ahli Item", "उपकरण विशेषज्ञ", "Mestre dos Itens", "アイテム名人",
                  "Знаток бонусов"],
        "targets": [1, 5, 10, 25, 50, 100],
        "items": [20, 40, 60, 100, 150, 250],
        "desc": lambda n: (
            ["第一次使用道具", "第一次使用道具", "Use your first prop", "Gunakan item pertamamu",
             "अपना पहला उपकरण इस्तेमाल करें", "Use seu primeiro item", "はじめてアイテムを使う", "Используйте первый бонус"]
            if n == 1 else
            [f"使用道具{n}次", f"使用道具{n}次", f"Use {n} props", f"Gunakan {n} item", f"{n} उपकरण इस्तेमाल करें",
             f"Use {n} itens", f"アイテムを{n}回使う", f"Используйте бонусы {n} раз"]),
    },
    5: {  # best score of Game 1 or Game 2
        "title": ["高分玩家", "高分玩家", "High Scorer", "Pencetak Skor", "उच्च स्कोरर", "Recordista", "ハイスコアラー",
                  "Рекордсмен"],
        "targets": [500, 1000, 2500, 5000, 10000, 25000, 50000, 100000],
        "items": [20, 40, 60, 100, 150, 220, 300, 400],
        "desc": lambda n: [f"单局得分达到{n}", f"單局得分達到{n}", f"Score {n} points in one game",
                           f"Raih {n} poin dalam satu permainan", f"एक खेल में {n} अंक बनाएँ",
                           f"Faça {n} pontos em uma partida", f"1回のゲームで{n}点を取る", f"Наберите {n} очков за игру"],
    },
    6: {  # highest number made in Game 2
        "title": ["二的力量", "二的力量", "Power of Two", "Kekuatan Dua", "दो की शक्ति", "Poder do Dois", "2のパワー",
                  "Сила двойки"],
        "targets": [128, 256, 512, 1024, 2048, 4096, 8192],
        "items": [20, 40, 80, 120, 200, 300, 500],
        "desc": lambda n: [f"在下沉棋盘上合成{n}", f"在下沉棋盤上合成{n}", f"Make a {n} on the sinking board",
                           f"Buat angka {n} di papan tenggelam", f"डूबते बोर्ड पर {n} बनाएँ",
                           f"Forme um {n} no tabuleiro que afunda", f"沈む盤面で{n}を作る",
                           f"Соберите {n} на опускающемся поле"],
    },
}


def achievement_rows(language):
    rows = []
    for kind, chain in ACHIEVEMENTS.items():
        title_key = f"TXT_NO_{70000 + kind}"
        language.append(texts(title_key, chain["title"]))
        tiers = list(zip(chain["targets"], chain["items"]))
        for tier, (target, item) in enumerate(tiers, start=1):
            row_id = 10000 + kind * 100 + tier
            desc_key = f"TXT_NO_{70000 + kind * 100 + tier}"
            rows.append({"ID": row_id, "Type": kind, "Next": row_id + 1 if tier < len(tiers) else 0,
                         "Value": target, "Item": item, "Title": title_key, "Desc": desc_key})
            language.append(texts(desc_key, chain["desc"](target)))
    return rows


# Daily tasks 100101 to 100105. Nothing in the games counts 100105 yet (Game 3 feeds no store).
TASKS = [
    (100101, 60, 20, ["今天通过合并消除60个格子", "今天透過合併消除60個格子", "Clear 60 cells by merging today",
                      "Hapus 60 kotak dengan menggabungkan hari ini", "आज मिलाकर 60 खाने साफ़ करें",
                      "Limpe 60 casas com fusões hoje", "今日、合体で60マスを消す", "Очистите сегодня 60 клеток слиянием"]),
    (100102, 30, 20, ["今天放置30个数字块", "今天放置30個數字塊", "Place 30 pieces today", "Letakkan 30 keping hari ini",
                      "आज 30 टुकड़े रखें", "Coloque 30 peças hoje", "今日、ピースを30個置く", "Поставьте сегодня 30 фишек"]),
    (100103, 7, 30, ["今天在5×5棋盘上合成7", "今天在5×5棋盤上合成7", "Make a 7 on the 5×5 board today",
                     "Buat angka 7 di papan 5×5 hari ini", "आज 5×5 बोर्ड पर 7 बनाएँ", "Forme um 7 no tabuleiro 5×5 hoje",
                     "今日、5×5の盤面で7を作る", "Соберите сегодня 7 на поле 5×5"]),
    (100104, 256, 30, ["今天在下沉棋盘上合成256", "今天在下沉棋盤上合成256", "Make a 256 on the sinking board today",
                       "Buat angka 256 di papan tenggelam hari ini", "आज डूबते बोर्ड पर 256 बनाएँ",
                       "Forme um 256 no tabuleiro que afunda hoje", "今日、沈む盤面で256を作る",
                       "Соберите сегодня 256 на опускающемся поле"]),
    (100105, 3, 40, ["今天完成3个连线关卡", "今天完成3個連線關卡", "Solve 3 dot puzzles today",
                     "Selesaikan 3 teka-teki titik hari ini", "आज 3 बिंदु पहेलियाँ हल करें",
                     "Resolva 3 quebra-cabeças de pontos hoje", "今日、点つなぎパズルを3つ解く",
                     "Решите сегодня 3 головоломки с точками"]),
]


def task_rows(language):
    rows = []
    for number, (task_id, value, item, desc) in enumerate(TASKS, start=1):
        key = f"TXT_NO_{71000 + number}"
        rows.append({"ID": task_id, "Value": value, "Item": item, "Desc": key})
        language.append(texts(key, desc))
    return rows


# Login days 1 to 7; day 7 pays the most.
DAY_ITEMS = [20, 30, 40, 50, 70, 90, 200]


def activity_rows(language):
    rows = []
    for day, item in enumerate(DAY_ITEMS, start=1):
        key = f"TXT_NO_{72000 + day}"
        rows.append({"ID": day, "Item": item, "Desc": key})
        language.append(texts(key, [f"第{day}天", f"第{day}天", f"Day {day}", f"Hari ke-{day}", f"दिन {day}",
                                    f"Dia {day}", f"{day}日目", f"День {day}"]))
    return rows


def merge_language(rows):
    path = CONFIG / "Language.json"
    existing = json.loads(path.read_text(encoding="utf-8")) if path.exists() else []
    mine = {row["ID"]: row for row in rows}
    merged = [mine.pop(row["ID"], row) for row in existing]
    merged.extend(row for row in rows if row["ID"] in mine)
    write_rows("Language", merged)


def main():
    language = []
    write_rows("Player", player_rows())
    write_rows("Life", [{"ID": i, "Number": n, "Percent": p} for i, (n, p) in enumerate(LIFE, start=1)])
    write_rows("Life2", [{"ID": i, "Number": n, "Percent": p} for i, (n, p) in enumerate(LIFE2, start=1)])
    write_rows("Achive", achievement_rows(language))
    write_rows("Task", task_rows(language))
    write_rows("Activity", activity_rows(language))
    merge_language(language)


if __name__ == "__main__":
    main()

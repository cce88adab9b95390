"""The 25 stage thumbnails (300 x 250): the places of the journey, with a name plate."""
import numpy as np
from PIL import ImageDraw

import artlib as A
import places

W, H = 300, 250

NAMES = ["始まりの村", "朝霧の野", "綴りの森", "渡しの川", "風車の丘", "石の門", "市場の町",
         "灯台の岬", "言の葉の海", "珊瑚の島", "砂漠の書庫", "星のオアシス", "砂嵐の谷",
         "水晶の洞窟", "地底の湖", "雪の峠", "氷の湖", "鐘の僧院", "空中庭園", "雷の高原",
         "火の山", "沈黙の都", "星見の塔", "夜の境", "白紙の塔"]


def build(stage):
    img = A.render_svg(places.draw_place(stage, W, H).svg(), W, H)
    label = f"Final  {NAMES[24]}" if stage == 25 else f"{stage}  {NAMES[stage - 1]}"
    d = ImageDraw.Draw(img, "RGBA")
    d.rectangle([0, H - 26, W, H], fill=(10, 8, 20, 150))
    A.soft_text(img, label, A.FONT_MINCHO, 16, (W // 2, H - 13), (245, 238, 225))
    return img


def main():
    for stage in range(1, 26):
        print(A.save_bmp(build(stage), f"thumbnail{stage:02d}.bmp"))


if __name__ == "__main__":
    main()

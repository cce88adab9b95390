"""The story's pictures (600 x 300): every place of the journey and a few special scenes."""
import artlib as A
import places
import specials

W, H = 600, 300

# File names the story uses; the format follows the extension (JPEG or 24-bit BMP).
PLACE_FILES = ["st01_village.jpg", "st02_meadow.bmp", "st03_forest.jpg", "st04_river.jpg",
               "st05_windmill.bmp", "st06_gate.jpg", "st07_market.jpg", "st08_cape.bmp",
               "st09_sea.jpg", "st10_island.jpg", "st11_library.bmp", "st12_oasis.jpg",
               "st13_canyon.jpg", "st14_crystal.bmp", "st15_lake.jpg", "st16_snow.jpg",
               "st17_ice.bmp", "st18_bells.jpg", "st19_garden.jpg", "st20_thunder.bmp",
               "st21_volcano.jpg", "st22_ruins.jpg", "st23_stars.bmp", "st24_border.jpg",
               "st25_tower.jpg"]


def save(img, name):
    return A.save_jpg(img, name) if name.endswith(".jpg") else A.save_bmp(img, name)


def main():
    for stage, name in enumerate(PLACE_FILES, start=1):
        print(save(A.render_svg(places.draw_place(stage, W, H).svg(), W, H), name))
    for name in specials.SPECIALS:
        print(save(A.render_svg(specials.draw_special(name, W, H).svg(), W, H), name))


if __name__ == "__main__":
    main()

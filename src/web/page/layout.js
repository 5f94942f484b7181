// Where the picture and the page's controls go on the stage, so that nothing
// stays over the picture. The buttons (Full screen, Play again) go in the band
// below the picture where there is one, else in the band beside it; where there
// is neither, the picture makes room for a band below. The controls' strip of a
// run goes in the band below where it fits, else over the picture's bottom,
// shown only while in use. On a touch screen the picture fills its space (the
// width in portrait, the height in landscape); elsewhere it is a whole multiple
// of its pixels where that fits.
import { fitPicture } from './screen.js';

const kButtonBandPx = 44;  // CSS pixels below the picture that hold the buttons
const kSideBandPx = 140;  // CSS pixels beside it that do

// `width`, `height`: the stage in device pixels; `ratio`: device pixels per CSS
// pixel; `stripHeight(widthCss)`: the strip's height in CSS pixels at a width.
// Returns the picture in device pixels, where the buttons go ('below' or
// 'side') and where the strip goes ('below' or 'over').
export function arrangeStage({ width, height, ratio, stripHeight, fill }) {
  const place = (picture, room) => ({ ...picture, x: Math.floor((width - picture.width) / 2), y: Math.floor((room - picture.height) / 2) });
  let picture = place(fitPicture(width, height, fill), height);
  let buttons = 'below';
  const below = () => height - picture.y - picture.height;
  if (below() < kButtonBandPx * ratio) {
    if (picture.x >= kSideBandPx * ratio) {
      buttons = 'side';
    } else {
      // Room for the band: the picture fills what is left above it.
      const room = height - kButtonBandPx * ratio;
      picture = place(fitPicture(width, room, true), room);
    }
  }
  const strip = below() >= stripHeight(picture.width / ratio) * ratio ? 'below' : 'over';
  return { picture, buttons, strip };
}

// The Screen's arrangement for `stage`: the picture's box, and for the page's
// style where the buttons and the strip go (data-buttons, data-strip) and the
// picture's --picture-left, --picture-width and --picture-end in CSS pixels.
export function stageLayout(stage, stripHeight) {
  const touchScreen = matchMedia('(pointer: coarse)');
  return (width, height) => {
    const ratio = window.devicePixelRatio || 1;
    const { picture, buttons, strip } = arrangeStage({ width, height, ratio, fill: touchScreen.matches, stripHeight });
    stage.dataset.buttons = buttons;
    stage.dataset.strip = strip;
    const css = (name, px) => stage.style.setProperty(name, `${px / ratio}px`);
    css('--picture-left', picture.x);
    css('--picture-width', picture.width);
    css('--picture-end', picture.y + picture.height);
    return { ...picture, dense: touchScreen.matches };
  };
}

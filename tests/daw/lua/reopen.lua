-- Opens the saved session in a new process, reports every control once the plug-ins have run,
-- and exports again.
local here = debug.getinfo (1, "S").source:match ("^@(.*/)")
local ardour = dofile (here .. "common.lua")
local config = dofile (arg[1])

ardour.open (config)
ardour.wait_for_latency (config)
ardour.settle ()

for _, t in ipairs (config.tracks) do
	if t.plugin then
		local route = ardour.track (t.name)
		ardour.report ("LATENCY", t.name, ardour.plugin (route):to_insert ():signal_latency (), route:signal_latency ())
		ardour.report_values ("REOPENED", route)
	end
end

ardour.export (config, "second")
ardour.close ()
